// What all editors share: the option word EditorFlags, the dialog hook
// through which an editor asks its questions, and the records the hook's
// dialogs exchange (packed, as ExecuteDialog copies them into controls).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace fw {

// EditorFlags bits.
inline constexpr uint16_t efCaseSensitive = 0x0001;
inline constexpr uint16_t efWholeWordsOnly = 0x0002;
inline constexpr uint16_t efPromptOnReplace = 0x0004;
inline constexpr uint16_t efReplaceAll = 0x0008;
inline constexpr uint16_t efDoReplace = 0x0010;
inline constexpr uint16_t efBackupFiles = 0x0100;

inline uint16_t EditorFlags = efBackupFiles | efPromptOnReplace;

// Dialog numbers of the hook.
inline constexpr int edOutOfMemory = 0;
inline constexpr int edReadError = 1;    // info: TEditorName*
inline constexpr int edWriteError = 2;   // info: TEditorName*
inline constexpr int edCreateError = 3;  // info: TEditorName*
inline constexpr int edSaveModify = 4;   // info: TEditorName*
inline constexpr int edSaveUntitled = 5;
inline constexpr int edSaveAs = 6;  // info: TEditorName*, the dialog's data
inline constexpr int edFind = 7;    // info: TFindDialogRec*
inline constexpr int edSearchFailed = 8;
inline constexpr int edReplace = 9;         // info: TReplaceDialogRec*
inline constexpr int edReplacePrompt = 10;  // info: TPoint*, the cursor on the screen

#pragma pack(push, 1)
// A length byte and up to N characters, as an input line's data.
template <std::size_t N>
struct TDataString {
  uint8_t length = 0;
  char text[N] = {};

  std::string_view view() const { return {text, length}; }
  void assign(std::string_view s) {
    length = static_cast<uint8_t>(s.size() < N ? s.size() : N);
    std::memcpy(text, s.data(), length);
  }
};

using TEditorName = TDataString<79>;

struct TFindDialogRec {
  TDataString<80> find;
  uint16_t options = 0;
};

struct TReplaceDialogRec {
  TDataString<80> find;
  TDataString<80> replace;
  uint16_t options = 0;
};
#pragma pack(pop)

// The hook: dialog number and its info, the command the user answered.
using TEditorDialog = uint16_t (*)(int dialog, void* info);
// Answers every question with cmCancel.
uint16_t DefEditorDialog(int dialog, void* info);
inline TEditorDialog EditorDialog = DefEditorDialog;

}  // namespace fw
