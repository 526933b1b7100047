// A machine: a host directory with machine.ini and the mapped machine state.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "pc/machine/config.h"
#include "pc/machine/state.h"

namespace pc {

class Machine {
 public:
  // Opens the machine in `dir`; creates its state file when there is none.
  // On failure returns null and says why in `error`.
  static std::unique_ptr<Machine> Open(const std::filesystem::path& dir, std::string& error);
  // A machine of its own for a program started without PC_MACHINE: drive C:
  // is the host root, the current directory the host's, video memory private.
  // Its COMSPEC is a program image in the machine's directory, which is
  // removed when this object goes away. Removes first those of earlier
  // programs that were killed outright and that no program uses any more.
  static std::unique_ptr<Machine> CreateTransient(std::string& error);
  // Writes machine.ini and a fresh state into `dir`.
  static bool Create(const std::filesystem::path& dir, const MachineConfig& config,
                     std::string& error);

  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  MachineState& state() { return *state_; }
  const MachineConfig& config() const { return config_; }
  const std::filesystem::path& dir() const { return dir_; }
  bool transient() const { return transient_; }
  // Removes a transient machine's directory (also done when this object
  // goes; a program's end destroys no objects and calls it itself).
  void RemoveIfTransient();
  // Reads machine.ini again (a retry after a critical error may find the
  // drive ready now); keeps the old configuration when it cannot be read.
  void ReloadConfig();

  // Guards what other processes write while a program runs (keys, mouse,
  // speaker, drive counters). Survives a holder that died.
  class Lock {
   public:
    explicit Lock(Machine& m) : Lock(m.state()) {}
    explicit Lock(MachineState& s);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pthread_mutex_t* mutex_;
  };

 private:
  Machine() = default;
  std::filesystem::path dir_;
  MachineConfig config_;
  MachineState* state_ = nullptr;
  bool transient_ = false;
  int owner_lock_ = -1;  // a transient machine's lock, held while in use
};

// Fills a state as a PC after boot: blank screen, cursor at 1,1.
void ResetState(MachineState& state, const MachineConfig& config);
// Brings a state in line with machine.ini as it is now: adapter, processor,
// mouse driver, the free space of drives whose free= changed.
void SyncWithConfig(MachineState& state, const MachineConfig& config);

inline constexpr const char* kStateFileName = "machine.state";
inline constexpr const char* kConfigFileName = "machine.ini";

}  // namespace pc
