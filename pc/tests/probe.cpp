// A small DOS program for the platform's end-to-end tests. Its tail is a
// list of actions separated by ';':
//   write TEXT | line TEXT | goto X Y | attr HH | cls | readline | readchar
//   | waitkey | cd DIR | drive L | exec PROGRAM TAIL | env NAME | exit N
//   (in the TAIL of exec, '|' stands for ';' of the child)
//   | shell TAIL (COMSPEC with TAIL)
//   | nest N (runs itself with "nest N+1" until exec fails, shows "nest E at N"
//     and exits with E; each caller exits with its child's code)
//   | runtime N | params | delay MS | pwd | font LINES (a user font of that height)
//   | poll MS (a key-polling loop) | spin MS (the same loop without the idle wait)
//   | redirect PATH (DOS handle 1 into a new file) | out TEXT (TEXT to DOS handle 1)
// Output goes through the text channel (the screen).
#include <chrono>
#include <cstdlib>
#include <string>

#include "pc/bios/keyboard.h"
#include "pc/bios/timer.h"
#include "pc/bios/video.h"
#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/dos/file.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int Body() {
  std::string tail = pc::dos::CommandTail();
  std::size_t pos = 0;
  while (pos <= tail.size()) {
    std::size_t end = tail.find(';', pos);
    if (end == std::string::npos) end = tail.size();
    std::string action = Trim(tail.substr(pos, end - pos));
    pos = end + 1;
    std::string verb = action.substr(0, action.find(' '));
    std::string arg = action.size() > verb.size() ? action.substr(verb.size() + 1) : "";
    if (verb == "write")
      pc::crt::Write(arg);
    else if (verb == "line")
      pc::crt::WriteLine(arg);
    else if (verb == "goto")
      pc::crt::GotoXY(std::atoi(arg.c_str()), std::atoi(arg.substr(arg.find(' ') + 1).c_str()));
    else if (verb == "attr")
      pc::crt::SetTextAttr(static_cast<uint8_t>(std::strtoul(arg.c_str(), nullptr, 16)));
    else if (verb == "cls")
      pc::crt::ClrScr();
    else if (verb == "readline")
      pc::crt::WriteLine('[' + pc::crt::ReadLine() + ']');
    else if (verb == "readchar")
      pc::crt::WriteLine(std::string("[") + pc::crt::ReadChar() + "]");
    else if (verb == "waitkey") {
      while (!pc::bios::KeyWaiting()) {
      }
    } else if (verb == "cd")
      pc::crt::WriteLine("cd " + std::to_string(pc::dos::Code(pc::dos::ChangeDirectory(arg))));
    else if (verb == "drive")
      pc::crt::WriteLine("drive " + std::to_string(pc::dos::Code(
                                        pc::dos::SetCurrentDrive((arg[0] | 0x20) - 'a'))));
    else if (verb == "exec") {
      std::string prog = arg.substr(0, arg.find(' '));
      std::string child_tail = arg.size() > prog.size() ? arg.substr(prog.size()) : "";
      for (char& c : child_tail)
        if (c == '|') c = ';';
      auto e = pc::dos::Exec(prog, child_tail);
      pc::crt::WriteLine("exec " + std::to_string(pc::dos::Code(e)) + " " +
                         std::to_string(pc::dos::ChildExitCode()));
    } else if (verb == "shell") {
      auto e = pc::dos::Exec(pc::dos::GetEnv("COMSPEC"), " " + arg);
      pc::crt::WriteLine("shell " + std::to_string(pc::dos::Code(e)));
    } else if (verb == "nest") {
      int n = std::atoi(arg.c_str());
      auto e = pc::dos::Exec(pc::dos::ParamStr(0), " nest " + std::to_string(n + 1));
      if (e == pc::dos::Error::kNone) return pc::dos::ChildExitCode();
      pc::crt::WriteLine("nest " + std::to_string(pc::dos::Code(e)) + " at " + arg);
      return pc::dos::Code(e);
    } else if (verb == "env")
      pc::crt::WriteLine("env " + arg + "=" + pc::dos::GetEnv(arg));
    else if (verb == "exit")
      return std::atoi(arg.c_str());
    else if (verb == "runtime")
      pc::rt::RuntimeError(std::atoi(arg.c_str()));
    else if (verb == "params") {
      for (int i = 0; i <= pc::dos::ParamCount(); ++i)
        pc::crt::WriteLine(std::to_string(i) + ":" + pc::dos::ParamStr(i));
    } else if (verb == "font") {
      // A blank user font of ARG scan lines a character (12: 33 rows).
      static const uint8_t blank[256 * 32] = {};
      pc::bios::LoadUserFont(blank, 256, 0, 0, std::atoi(arg.c_str()));
    } else if (verb == "delay")
      pc::bios::Delay(std::atoi(arg.c_str()));
    else if (verb == "poll" || verb == "spin") {
      int64_t until = pc::bios::MachineMilliseconds() + std::atoi(arg.c_str());
      while (pc::bios::MachineMilliseconds() < until)
        if (verb == "poll" ? pc::bios::KeyWaiting().has_value() : pc::bios::PeekKey().has_value())
          break;
    } else if (verb == "loop") {
      // Busy for ever without a DOS or BIOS call.
      volatile unsigned n = 0;
      for (;;) n = n + 1;
    } else if (verb == "burn") {
      // Busy for the host's milliseconds, without a DOS or BIOS call.
      auto until =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(arg.c_str()));
      while (std::chrono::steady_clock::now() < until) {
      }
    } else if (verb == "redirect") {
      auto h = pc::dos::Create(arg);
      // The test reads what arrives where.
      if (h) pc::dos::IgnoreError(pc::dos::ForceDuplicate(*h, pc::dos::kStdout));
      if (h) pc::dos::IgnoreError(pc::dos::Close(*h));
    } else if (verb == "out") {
      auto n = pc::dos::Write(pc::dos::kStdout, arg.data(), static_cast<uint32_t>(arg.size()));
      pc::crt::WriteLine("out " + std::to_string(n ? *n : 0u));
    } else if (verb == "pwd")
      pc::crt::WriteLine("pwd " + pc::dos::CurrentDirectory().value());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
