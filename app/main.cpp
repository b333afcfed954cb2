// The program's entry point: hands the command line to the application object.
#include "shell/application.h"

int main(int argc, char** argv) { return zovozi_application_main(argc, argv); }
