// The unpacker in a machine: archives made by Debian's zip and, for what zip
// would never write, by libzip in the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <random>

#include "outside/tests/outside_machine.h"
#include "pc/testing/test_machine.h"

namespace {

namespace fs = std::filesystem;
using outside_testing::HostDir;
using outside_testing::ReadHostFile;
using outside_testing::ScreenHas;
using outside_testing::ScreenHasLine;
using outside_testing::WriteHostFile;
using pc::testing::RunResult;
using pc::testing::TestMachine;

// The fixed seed gives the same bytes in each run, so a failure can be repeated.
std::string RandomBytes(std::size_t n) {
  std::mt19937 random(42);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(random());
  return s;
}

// Entries for an archive written by libzip: name, bytes, Unix mode.
struct Entry {
  std::string name;
  std::string bytes;
  // Holds the file type as well as the permissions, which lets a test make links and directories.
  uint32_t mode = S_IFREG | 0644;
};

// An ASSERT that fails here returns from this function only; the calling test goes on.
void MakeArchive(const fs::path& path, const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const Entry& e : entries) {
    // The last argument 0 leaves the buffer with the caller. libzip does not copy it and reads it
    // as late as zip_close, so entries must stay alive until then.
    zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
    zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << e.name;
    // Zip keeps the Unix mode in the upper 16 bits of the external attributes: a regular file with
    // 0644 is 0x81A4 and becomes 0x81A40000. The system must be given as Unix for these bits to be
    // read as a mode.
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     e.mode << 16);
  }
  // The archive is written to disk here, so errors with the data or the path show up at this call.
  ASSERT_EQ(zip_close(zip), 0);
}

// The file-creation mask the unpacker runs with, for as long as it lives.
class ScopedUmask {
 public:
  // umask sets the new mask and returns the old one in a single call. The mask belongs to the
  // whole process, so it has to be put back, and a copy of this object would put it back twice.
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

// A machine whose drive D: is a host directory of its own, with options.
struct World {
  // Must stay declared before m: members are built in this order, and m's options need the path of
  // d. In reverse order the machine is gone before its directory is removed.
  HostDir d;
  TestMachine m;
  explicit World(const std::string& drive_options = "") : m(Options(d, drive_options)) {
    // Made directly on the host, so the directory is there on a write-protected drive too.
    fs::create_directories(d.path() / "MENU");
  }
  static pc::NewMachineOptions Options(const HostDir& d, const std::string& drive_options) {
    pc::NewMachineOptions o;
    // The options are appended to the path, so ",free=60000" gives D=<path>,free=60000; the
    // leading comma is up to the caller.
    o.drives = {"D=" + d.path().string() + drive_options};
    return o;
  }
  // The default directory lies one level below the root of D:, so a name that climbs one step
  // would land in D:\, where the tests can look for it.
  RunResult Unzip(const std::vector<std::string>& args, const std::string& cwd = "D:\\MENU") {
    pc::testing::RunOptions o;
    o.cwd = cwd;
    o.timeout_seconds = 20;
    return m.Run("unzip", args, "", o);
  }
};

TEST(Unzip, ExtractsAnArchiveMadeByZipWithDirectoriesAndModes) {
  World w;
  HostDir source;
  WriteHostFile(source.path() / "MENU.EXE", "PCEXE menu\r\n");
  WriteHostFile(source.path() / "HILFE" / "MENU.HLF", "Hilfe\r\n");
  WriteHostFile(source.path() / "sw-cfg.vex", "#!/bin/sh\r\n");
  ::chmod((source.path() / "sw-cfg.vex").c_str(), 0755);
  ::chmod((source.path() / "MENU.EXE").c_str(), 0640);
  // zip runs inside the source directory so that the stored names are relative. With -r it also
  // stores an entry for HILFE itself, which is why the list below has four lines for three files.
  ASSERT_EQ(outside_testing::RunHost({"zip", "-qr", (w.d.path() / "MENU.ZIP").string(), "MENU.EXE",
                                      "HILFE", "sw-cfg.vex"},
                                     source.path()),
            0);
  // Longer than its replacement, so bytes left over from the old file would show in the comparison
  // after extracting.
  w.m.WriteFile("D:\\MENU\\MENU.EXE", "old version, longer than the new one\r\n");
  ::chmod(w.m.HostPath("D:\\MENU\\MENU.EXE").c_str(), 0444);  // read-only from an earlier run

  RunResult list = w.Unzip({"-@install.lst", "D:\\MENU.ZIP"});
  EXPECT_EQ(list.exit_code, 0) << w.m.ScreenDump();
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\INSTALL.LST"),
            "MENU.EXE\r\nHILFE/\r\nHILFE/MENU.HLF\r\nsw-cfg.vex\r\n");
  // Making the list must not unpack anything: the old contents are still there.
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\MENU.EXE"), "old version, longer than the new one\r\n");

  // Stays in force to the end of the test, so the modes below do not depend on the mask of whoever
  // runs the tests.
  const ScopedUmask mask(022);
  RunResult r = w.Unzip({"-e", "-o", "D:\\MENU.ZIP"});
  EXPECT_EQ(r.exit_code, 0) << w.m.ScreenDump();
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\MENU.EXE"), "PCEXE menu\r\n");
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\HILFE\\MENU.HLF"), "Hilfe\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(w.m.HostPath("D:\\MENU\\sw-cfg.vex").c_str(), &st), 0);
  // The archive says 0755; without execute bits that is 0644, and the mask 022 has nothing more to
  // take away.
  EXPECT_EQ(st.st_mode & 07777, 0644u);  // no execute bit: nothing unpacked runs on the host
  ASSERT_EQ(::stat(w.m.HostPath("D:\\MENU\\MENU.EXE").c_str(), &st), 0);
  // The mode comes from the archive entry and not from the file replaced, which was 0444.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(ScreenHasLine(w.m, "Archive:  D:\\MENU.ZIP")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHas(w.m, "HILFE\\MENU.HLF")) << w.m.ScreenDump();
}

// A hostile archive: host programs with execute and set-id bits, meant to
// run natively when a DOS program executes them, and files any local user
// could change. What is kept is narrowed by the file-creation mask, as for
// every file the unpacker writes.
TEST(Unzip, KeepsReadAndWriteBitsOnlyWithinTheFileCreationMask) {
  // The literal is split because E is a hex digit: "\x7fELF" in one piece would read \x7fE as one
  // escape. The length 7 is given explicitly and the zeros are added as a second string.
  const std::string elf = std::string(
                              "\x7f"
                              "ELF\x02\x01\x01",
                              7) +
                          std::string(100, '\0');
  // Each expected mode is the archive's mode without execute, set-id and sticky bits, less the
  // mask: 01777 becomes 0666, then 0644 under 022 and 0600 under 077. NUR.TXT stays without a
  // write bit, as 0444 or 0400.
  const struct {
    const char* path;
    mode_t mode_022;  // under umask 022
    mode_t mode_077;
  } cases[] = {{"D:\\MENU\\sw-cfg.vex", 0644, 0600}, {"D:\\MENU\\RUN.SH", 0644, 0600},
               {"D:\\MENU\\OFFEN.TXT", 0644, 0600},  {"D:\\MENU\\GRUPPE.TXT", 0644, 0600},
               {"D:\\MENU\\PRIVAT.TXT", 0600, 0600}, {"D:\\MENU\\NUR.TXT", 0444, 0400}};
  // Each mask gets a new World, so no file of the first round is there to be replaced in the
  // second.
  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    World w;
    MakeArchive(w.d.path() / "MENU.ZIP", {{"sw-cfg.vex", elf, S_IFREG | 06755},
                                          {"RUN.SH", "#!/bin/sh\nid\n", S_IFREG | 01777},
                                          {"OFFEN.TXT", "o", S_IFREG | 0666},
                                          {"GRUPPE.TXT", "g", S_IFREG | 0664},
                                          {"PRIVAT.TXT", "p", S_IFREG | 0600},
                                          {"NUR.TXT", "r", S_IFREG | 0444}});
    // The lambda ends the changed mask with the run, before the checks below and the next round's
    // files.
    RunResult r = [&] {
      const ScopedUmask scoped(mask);
      return w.Unzip({"-e", "-o", "D:\\MENU.ZIP"});
    }();
    EXPECT_EQ(r.exit_code, 0) << w.m.ScreenDump();
    for (const auto& c : cases) {
      struct stat st {};
      ASSERT_EQ(::stat(w.m.HostPath(c.path).c_str(), &st), 0) << c.path;
      // Comparing with 07777 takes in the set-id and sticky bits, which 0777 would hide.
      EXPECT_EQ(st.st_mode & 07777, mask == 022 ? c.mode_022 : c.mode_077) << c.path;
    }
    EXPECT_EQ(w.m.ReadFile("D:\\MENU\\sw-cfg.vex"), elf);
  }
}

TEST(Unzip, FailsClearlyOnMissingAndDamagedArchives) {
  World w;
  HostDir source;
  WriteHostFile(source.path() / "BIG.TXT", std::string(20000, 'a'));
  ASSERT_EQ(outside_testing::RunHost(
                {"zip", "-q", (source.path() / "GOOD.ZIP").string(), "BIG.TXT"}, source.path()),
            0);
  std::string good = ReadHostFile(source.path() / "GOOD.ZIP");
  // The end record that leads to the central directory stands at the end of a zip file, so the
  // first half has none.
  WriteHostFile(w.d.path() / "CUT.ZIP", good.substr(0, good.size() / 2));
  WriteHostFile(w.d.path() / "TEXT.ZIP", "this is no archive\r\n");
  std::string flipped = good;
  // Offset 60 lies behind the 30 bytes of the local header and the 7 of the name. The archive
  // therefore still opens, and the damage shows when BIG.TXT is unpacked. An XOR with 0x55 changes
  // every byte it touches.
  for (std::size_t i = 60; i < 90; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x55);
  WriteHostFile(w.d.path() / "BAD.ZIP", flipped);

  struct Case {
    const char* archive;
    int exit_code;
    const char* message;
  } cases[] = {
      {"D:\\NONE.ZIP", 9, "unzip: cannot find archive D:\\NONE.ZIP"},
      {"D:\\CUT.ZIP", 3, "unzip: D:\\CUT.ZIP is damaged or not a ZIP archive"},
      {"D:\\TEXT.ZIP", 3, "unzip: D:\\TEXT.ZIP is damaged or not a ZIP archive"},
      {"D:\\BAD.ZIP", 3, "unzip: BIG.TXT is damaged in the archive, not written"},
  };
  // The runs share one machine, but each message names something different, so a line left on the
  // screen by an earlier run cannot pass for a later one.
  for (const Case& c : cases) {
    RunResult r = w.Unzip({"-e", "-o", c.archive});
    EXPECT_EQ(r.exit_code, c.exit_code) << c.archive;
    EXPECT_TRUE(ScreenHasLine(w.m, c.message)) << c.archive << "\n" << w.m.ScreenDump();
  }
  // Checked after all four runs: the damaged entry must not leave a partial file either.
  EXPECT_FALSE(w.m.Exists("D:\\MENU\\BIG.TXT"));
}

TEST(Unzip, RefusesEntriesThatWouldLandOutsideAndExtractsTheOthers) {
  World w;
  // Both kinds of slash are tried for climbing and absolute names. For LINK the bytes are the
  // target of the link, as zip stores it.
  MakeArchive(w.d.path() / "EVIL.ZIP", {{"../EVIL.TXT", "up"},
                                        {"/tmp/ABSOLUTE.TXT", "abs"},
                                        {"C:/AUTOEXEC.BAT", "drive"},
                                        {"SUB/../../EVIL2.TXT", "up"},
                                        {"..\\EVIL3.TXT", "up"},
                                        {"SUB\\..\\..\\EVIL4.TXT", "up"},
                                        {"\\EVIL5.TXT", "abs"},
                                        {"LINK", "/etc/passwd", S_IFLNK | 0777},
                                        {"DIR\\IN.TXT", "in"},
                                        {"OK.TXT", "fine"}});
  RunResult r = w.Unzip({"-e", "-o", "D:\\EVIL.ZIP"});
  // Exit code 1 says that entries were left out while the others were unpacked; a damaged archive
  // gives 3.
  EXPECT_EQ(r.exit_code, 1);
  for (const char* line :
       {"    refused: ../EVIL.TXT (the name climbs out of the directory)",
        "    refused: /tmp/ABSOLUTE.TXT (the name is absolute)",
        "    refused: C:/AUTOEXEC.BAT (the name has a drive)",
        "    refused: SUB/../../EVIL2.TXT (the name climbs out of the directory)",
        "    refused: ..\\EVIL3.TXT (the name climbs out of the directory)",
        "    refused: SUB\\..\\..\\EVIL4.TXT (the name climbs out of the directory)",
        "    refused: \\EVIL5.TXT (the name is absolute)",
        "    refused: LINK (the entry is a symbolic link)"})
    EXPECT_TRUE(ScreenHasLine(w.m, line)) << line << "\n" << w.m.ScreenDump();
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\OK.TXT"), "fine");
  // A backslash separates directories, as in DOS.
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\DIR\\IN.TXT"), "in");
  // Counted from D:\MENU, each of the climbing names would end in the root of D:.
  for (const char* name :
       {"D:\\EVIL.TXT", "D:\\EVIL2.TXT", "D:\\EVIL3.TXT", "D:\\EVIL4.TXT", "D:\\EVIL5.TXT"})
    EXPECT_FALSE(w.m.Exists(name)) << name;
  EXPECT_FALSE(w.m.Exists("D:\\MENU\\LINK"));
  EXPECT_FALSE(w.m.Exists("C:\\AUTOEXEC.BAT"));
  // An absolute name handed to the host as it stands would end up here, outside any drive of the
  // machine.
  EXPECT_FALSE(fs::exists("/tmp/ABSOLUTE.TXT"));
  // Climbing from the drive's root instead of from MENU would lead to the directory above the
  // drive's host directory.
  EXPECT_FALSE(fs::exists(w.d.path().parent_path() / "EVIL.TXT"));
}

// Names are checked as opening takes them: a trailing blank or dot does not
// make a device name a file name.
TEST(Unzip, RefusesDeviceNamesWithTrailingBlanksOrDots) {
  World w;
  MakeArchive(w.d.path() / "DEV.ZIP", {{"PRN ", "to the printer"},
                                       {"sub/LPT1 ", "to the printer"},
                                       {"NUL ", "swallowed"},
                                       {"CON .", "on the screen"},
                                       {"OK.TXT", "fine"}});
  RunResult r = w.Unzip({"-e", "-o", "D:\\DEV.ZIP"});
  EXPECT_EQ(r.exit_code, 1);
  // The two blanks after PRN are the one that belongs to the name and the one before the bracket;
  // names are shown as the archive has them.
  for (const char* line : {"    refused: PRN  (the name is a DOS device)",
                           "    refused: sub/LPT1  (the name is a DOS device)",
                           "    refused: NUL  (the name is a DOS device)",
                           "    refused: CON . (the name is a DOS device)"})
    EXPECT_TRUE(ScreenHasLine(w.m, line)) << line << "\n" << w.m.ScreenDump();
  // The text is the content of the entry "CON .", so it would appear here if that entry were
  // written to the console.
  EXPECT_FALSE(ScreenHas(w.m, "on the screen")) << w.m.ScreenDump();
  // Holds for a missing file as well as for an empty one, as ReadHostFile returns an empty string
  // for both.
  EXPECT_EQ(ReadHostFile(w.m.dir() / "printer.prn"), "");
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\OK.TXT"), "fine");
}

// A link on the host disk below the current directory could lead anywhere:
// nothing is written through it, neither into a linked directory nor over a
// linked file (dangling or not).
TEST(Unzip, NeverWritesThroughASymbolicLinkOnTheDisk) {
  World w;
  HostDir outside;
  WriteHostFile(outside.path() / "KEEP.TXT", "keep");
  // Three kinds of link: to a directory, to an existing file and to a file that does not exist,
  // which a careless write would create.
  fs::create_symlink(outside.path(), w.d.path() / "MENU" / "SUB");
  fs::create_symlink(outside.path() / "KEEP.TXT", w.d.path() / "MENU" / "KEEP.TXT");
  fs::create_symlink(outside.path() / "NEW.TXT", w.d.path() / "MENU" / "NEW.TXT");
  // sub and new.txt differ in case from the links SUB and NEW.TXT. DOS names ignore case, so they
  // must still be recognised as leading to the links.
  MakeArchive(w.d.path() / "MENU.ZIP", {{"SUB/", "", S_IFDIR | 0755},
                                        {"SUB/X.TXT", "x"},
                                        {"sub/deeper/Y.TXT", "y"},
                                        {"KEEP.TXT", "overwritten"},
                                        {"new.txt", "created"},
                                        {"OK.TXT", "fine"}});
  RunResult r = w.Unzip({"-e", "-o", "D:\\MENU.ZIP"});
  EXPECT_EQ(r.exit_code, 1);
  for (const char* line : {"    refused: SUB/ (the way to it is a symbolic link on the disk)",
                           "    refused: SUB/X.TXT (the way to it is a symbolic link on the disk)",
                           "    refused: KEEP.TXT (the way to it is a symbolic link on the disk)",
                           "    refused: new.txt (the way to it is a symbolic link on the disk)"})
    EXPECT_TRUE(ScreenHasLine(w.m, line)) << line << "\n" << w.m.ScreenDump();
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\OK.TXT"), "fine");
  EXPECT_EQ(ReadHostFile(outside.path() / "KEEP.TXT"), "keep");
  std::vector<std::string> left;
  // The walk goes into subdirectories, so it would also find a directory deeper made through the
  // link by sub/deeper/Y.TXT, whose line is not looked for above.
  for (const auto& e : fs::recursive_directory_iterator(outside.path()))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"KEEP.TXT"});
}

// Two entries of one name (libzip never writes these; their names are made
// equal afterwards, in the local headers and the central directory): as
// with Info-ZIP, the later one wins with -o, and without it the first stays.
TEST(Unzip, ExtractsTwoEntriesOfOneNameTheLaterWinningWithO) {
  for (bool replace : {true, false}) {
    SCOPED_TRACE(replace);
    World w;
    const fs::path archive = w.d.path() / "DOPPELT.ZIP";
    // NAME1.TXT and NAME2.TXT are equally long, so one can be patched into the other without
    // moving any offset in the archive. The checksums cover the contents alone and stay right.
    MakeArchive(archive, {{"NAME1.TXT", "erste"}, {"NAME2.TXT", "zweite"}, {"ANDERE.TXT", "a"}});
    std::string bytes = ReadHostFile(archive);
    // Each replacement removes one occurrence, so the search runs out and the loop ends.
    for (std::size_t at; (at = bytes.find("NAME2.TXT")) != std::string::npos;)
      bytes.replace(at, 9, "NAME1.TXT");
    WriteHostFile(archive, bytes);
    RunResult r =
        replace ? w.Unzip({"-e", "-o", "D:\\DOPPELT.ZIP"}) : w.Unzip({"-e", "D:\\DOPPELT.ZIP"});
    // Without -o the second entry is left out because its file exists by then, and that gives exit
    // code 1.
    EXPECT_EQ(r.exit_code, replace ? 0 : 1) << w.m.ScreenDump();
    EXPECT_EQ(w.m.ReadFile("D:\\MENU\\NAME1.TXT"), replace ? "zweite" : "erste");
    EXPECT_EQ(w.m.ReadFile("D:\\MENU\\ANDERE.TXT"), "a");
    // Such an archive whose first local header disagrees with its central
    // directory is still damaged.
    bytes.replace(bytes.find("NAME1.TXT"), 9, "NAMEX.TXT");
    WriteHostFile(w.d.path() / "KAPUTT.ZIP", bytes);
    EXPECT_EQ(w.Unzip({"-e", "-o", "D:\\KAPUTT.ZIP"}).exit_code, 3);
    EXPECT_TRUE(ScreenHasLine(w.m, "unzip: D:\\KAPUTT.ZIP is damaged or not a ZIP archive"))
        << w.m.ScreenDump();
  }
}

// The sizes and checksum of an entry as the archive's directory and its local
// header give them, both made to say `size` and `crc`.
void Misstate(std::string& zip, uint32_t size, uint32_t crc) {
  // Zip numbers have the low byte first: 200000 is 0x00030D40 and is written as 40 0D 03 00.
  auto put = [&](std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) zip[at + k] = static_cast<char>(v >> (8 * k));
  };
  // find returns the first match, so this suits an archive with a single entry.
  std::size_t local = zip.find("PK\x03\x04"), central = zip.find("PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  // The checksum is at 14 and the unpacked size at 22 in the local header, at 16 and 24 in the
  // central directory. Both places get the same values so that the headers still agree, and the
  // false values show only against the unpacked data. The packed size is left as it is.
  put(local + 14, crc);
  put(local + 22, size);
  put(central + 16, crc);
  put(central + 24, size);
}

uint32_t Crc(const std::string& zip) {
  std::size_t central = zip.find("PK\x01\x02");
  uint32_t v = 0;
  // Goes from the highest byte down to undo the low-byte-first order. The cast to uint8_t matters
  // where char is signed: a byte from 0x80 up would otherwise set all the higher bits.
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(zip[central + 16 + k]);
  return v;
}

TEST(Unzip, DataOfAnotherSizeOrChecksumThanTheDirectorySaysIsDamageAndTheEarlierFileStays) {
  World w;
  const fs::path archive = w.d.path() / "LUEGE.ZIP";
  const std::string text(100000, 'a');
  MakeArchive(archive, {{"LUEGE.TXT", text}});
  const std::string good = ReadHostFile(archive);
  const uint32_t crc = Crc(good);
  // The 100000 real bytes are more than the directory says, then fewer, and then of the right
  // number with one bit of the checksum changed.
  const struct { uint32_t size, crc; } cases[] = {{5, crc}, {200000, crc}, {100000, crc ^ 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.crc));
    // Written anew in each round, so every case starts with an earlier file that has to survive.
    WriteHostFile(w.d.path() / "MENU" / "LUEGE.TXT", "alt\r\n");
    std::string bytes = good;
    Misstate(bytes, c.size, c.crc);
    WriteHostFile(archive, bytes);
    RunResult r = w.Unzip({"-e", "-o", "D:\\LUEGE.ZIP"});
    EXPECT_EQ(r.exit_code, 3) << w.m.ScreenDump();
    EXPECT_TRUE(ScreenHasLine(w.m, "unzip: LUEGE.TXT is damaged in the archive, not written"))
        << w.m.ScreenDump();
    EXPECT_EQ(w.m.ReadFile("D:\\MENU\\LUEGE.TXT"), "alt\r\n");
    // LUEGE.TXT must be the one entry in MENU; a temporary file left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.d.path() / "MENU"), fs::directory_iterator()),
              1);
  }
  // As the directory says, it is written.
  WriteHostFile(archive, good);
  // The same archive with its true values unpacks, so the failures above come from the changed
  // fields.
  EXPECT_EQ(w.Unzip({"-e", "-o", "D:\\LUEGE.ZIP"}).exit_code, 0) << w.m.ScreenDump();
  EXPECT_EQ(w.m.ReadFile("D:\\MENU\\LUEGE.TXT"), text);
}

TEST(Unzip, StopsWithAClearMessageWhenTheDiskIsFullOrWriteProtected) {
  struct Case {
    const char* drive_options;
    int exit_code;
    const char* message;
  } cases[] = {
      {",free=60000", 50, "unzip: disk full, BIG.BIN not written; unpacking stopped"},
      {",readonly", 2, "unzip: cannot write SMALL.TXT: the drive is write-protected"},
  };
  for (const Case& c : cases) {
    World w(c.drive_options);
    // Written through the host's file system and not by the machine, so a full or write-protected
    // drive does not hinder it.
    MakeArchive(w.d.path() / "MENU.ZIP",
                {{"SMALL.TXT", "small"}, {"BIG.BIN", RandomBytes(200000)}, {"LAST.TXT", "last"}});
    // With 60000 bytes free the 5 of SMALL.TXT fit and the 200000 of BIG.BIN do not. On the
    // write-protected drive the first entry fails already.
    RunResult r = w.Unzip({"-e", "-o", "D:\\MENU.ZIP"}, "D:\\MENU");
    EXPECT_EQ(r.exit_code, c.exit_code) << c.drive_options;
    EXPECT_TRUE(ScreenHasLine(w.m, c.message)) << c.drive_options << "\n" << w.m.ScreenDump();
    EXPECT_FALSE(w.m.Exists("D:\\MENU\\BIG.BIN")) << c.drive_options;
    // LAST.TXT has 4 bytes and might still fit, but unpacking stops at the first failure.
    EXPECT_FALSE(w.m.Exists("D:\\MENU\\LAST.TXT")) << c.drive_options;
  }
  World full(",free=60000");
  MakeArchive(full.d.path() / "MENU.ZIP",
              {{"SMALL.TXT", "small"}, {"BIG.BIN", RandomBytes(200000)}});
  full.Unzip({"-e", "-o", "D:\\MENU.ZIP"});
  // Files finished before the disk was full are kept.
  EXPECT_EQ(full.m.ReadFile("D:\\MENU\\SMALL.TXT"), "small");
  // An earlier list stays whole when the new one does not fit.
  World no_room(",free=0");
  MakeArchive(no_room.d.path() / "MENU.ZIP", {{"SMALL.TXT", "small"}});
  no_room.m.WriteFile("D:\\MENU\\INSTALL.LST", "ALT.TXT\r\n");
  // The message names the list as it was typed, in lower case, while the file on the disk is
  // INSTALL.LST.
  RunResult list = no_room.Unzip({"-@install.lst", "D:\\MENU.ZIP"});
  EXPECT_EQ(list.exit_code, 50);
  EXPECT_TRUE(ScreenHasLine(no_room.m, "unzip: disk full, install.lst not written"))
      << no_room.m.ScreenDump();
  EXPECT_EQ(no_room.m.ReadFile("D:\\MENU\\INSTALL.LST"), "ALT.TXT\r\n");
}

}  // namespace
