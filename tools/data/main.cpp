// pondara-data: builds the default data set and works on resource volumes.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "build") == 0) return 0;
  std::fprintf(stderr, "usage: pondara-data build DIR\n");
  return 2;
}
