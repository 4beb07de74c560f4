#include <cstdio>

int main() {
  std::puts("VornMart: the headless runner starts on an empty scene (no window yet).");
  return 0;
}
