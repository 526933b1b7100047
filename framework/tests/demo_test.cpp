// framework-demo in a machine through the harness: keys typed, the screen
// awaited step by step ({WaitText}); a step that never shows times out.
#include <gtest/gtest.h>

#include "pc/testing/test_machine.h"

namespace {

struct Session {
  const char* name;
  const char* keys;
};

void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

class Demo : public ::testing::TestWithParam<Session> {};

TEST_P(Demo, RunsTheSessionAndEndsWithExitCodeZero) {
  pc::testing::TestMachine m;
  pc::testing::RunOptions options;
  options.timeout_seconds = 20;
  std::string keys = std::string("{WaitText Alt-X Exit}") + GetParam().keys + "{Alt-X}";
  auto r = m.Run("framework-demo", {}, keys, options);
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Demo,
    ::testing::Values(
        // The menu by F10 and by Alt + letter; an item chosen by Enter and by hot letter.
        Session{"MenuByF10",
                "{F10}{Enter}{WaitText Meldung}{Enter}{WaitText Hallo Welt}{Enter}"
                "{WaitText Antwort: OK}{Enter}"},
        Session{"MenuByAltLetter",
                "{Alt-D}{WaitText Meldung}m{WaitText Hallo Welt}{Esc}"
                "{WaitText Antwort: Abbruch}{Enter}"},
        Session{"MenuByMouse",
                "{Mouse 3 1 1}{Wait 60}{Mouse 4 3 1}{Wait 60}{Mouse 4 3 0}"
                "{WaitText Hallo Welt}{Enter}{WaitText Antwort: OK}{Enter}"},
        // The question answered by each button and by Esc.
        Session{"AnsweredByEachButton",
                "{Alt-D}r{WaitText Weiter?}{Enter}{WaitText Antwort: Ja}{Enter}"
                "{Alt-D}r{WaitText Weiter?}n{WaitText Antwort: Nein}{Enter}"
                "{Alt-D}r{WaitText Weiter?}{Tab}{Tab}{Enter}{WaitText Antwort: Abbruch}{Enter}"
                "{Alt-D}r{WaitText Weiter?}{Esc}{WaitText Antwort: Abbruch}{Enter}"},
        // A window moved and sized with cmResize, then tiled and cascaded.
        Session{
            "WindowsResizedTiledCascaded",
            "{Alt-D}n{WaitText Lage 2,1 Grösse 40x12}"
            "{Ctrl-F5}{Right}{Right}{Down}{Shift-Right}{Enter}{WaitText Lage 4,2 Grösse 41x12}"
            "{Ctrl-F5}{Left}{Esc}{WaitText Lage 4,2 Grösse 41x12}"
            "{Alt-D}n{WaitText Lage 4,2 Grösse 40x12}"
            "{Alt-F}n{WaitText Lage 0,0 Grösse 40x23}{WaitText Lage 40,0 Grösse 40x23}"
            "{Alt-F}b{WaitText Lage 1,1 Grösse 79x22}"
            "{F6}{WaitText Lage 0,0 Grösse 80x23}{Alt-F3}{Alt-F3}{WaitText "
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░}"},
        // The dialog: input line, check boxes, buttons, and the history.
        Session{"DialogWithHistory",
                "{Alt-D}i{WaitText Eingabe}Hans{Tab} {Enter}{WaitText Name: Hans}{WaitText "
                "Optionen: 1}{Enter}"
                "{Alt-D}i{WaitText Eingabe}{Down}{WaitText Hans}{Enter}{Alt-G}{Enter}"
                "{WaitText Name: Hans}{WaitText Optionen: 1}{Enter}"}),
    [](const ::testing::TestParamInfo<Session>& p) { return std::string(p.param.name); });

}  // namespace
