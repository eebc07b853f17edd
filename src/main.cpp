#include <cstdio>

#include "Version.h"

int main() {
  std::printf("cantoplex %s\n", cantoplex::ProgramVersion().data());
  return 0;
}
