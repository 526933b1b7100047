// host-mark: a host program, no program of the PC. Whenever anything starts
// it, it leaves the file "host-ran" in the directory of the machine named by
// PC_MACHINE: the mark that a machine ran host code.
#include <cstdlib>
#include <fstream>
#include <string>

int main() {
  if (const char* machine = std::getenv("PC_MACHINE"))
    std::ofstream(std::string(machine) + "/host-ran") << "ran\n";
  return 0;
}
