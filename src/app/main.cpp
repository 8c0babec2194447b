/*
 * Runs the program; the exit code is 0 whatever InitInstance returns.
 */
#include "app/VMApp.h"

int main(int argc, char* argv[]) {
  VMApp app(argc, argv);
  VMApp::InitInstance();
  return 0;
}
