// The document store's extract tool as the add-on tests meet it: it records
// the arguments it was started with, one a line, in "extract_calls.txt" of
// the Mek folder it is given (its first argument), and leaves there the
// extract text file of the drawing base name (its second): "<base>_1.mek",
// whose line k reads "L<k> <base>".
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mek = argv[1];
  const std::string base = argv[2];
  std::ofstream calls(mek + "/extract_calls.txt", std::ios::app);
  for (int k = 0; k < argc; ++k) calls << argv[k] << '\n';
  std::ofstream extract(mek + "/" + base + "_1.mek");
  for (int k = 1; k <= 29; ++k) extract << 'L' << k << ' ' << base << '\n';
  return extract ? 0 : 1;
}
