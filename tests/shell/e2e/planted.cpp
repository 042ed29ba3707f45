// Stands in for a viewer planted beside the program: leaves a file "planted.txt" with its
// command line in its current directory, so that a test sees whether it was ever started.
#include <windows.h>

#include <cstdio>

int main() {
  FILE* mark = std::fopen("planted.txt", "ab");
  if (mark == nullptr) return 1;
  std::fprintf(mark, "%s\n", GetCommandLineA());
  std::fclose(mark);
  return 0;
}
