#include "shell/application.h"

int main(int argc, char** argv) { return zovozi_application_main(argc, argv); }
