// The numbered messages: the table of texts and the box title. Each program
// links the rows it calls for by linking one of the targets
// screenlib_messages_all, screenlib_messages_helpview (without 120-122) or
// screenlib_messages_savers (without 111 and 120-122); ShowMessage is a
// TScreen operation (screen.h).
#pragma once

#include <string>
#include <string_view>

namespace screenlib {

enum class MessageSet { kAll, kHelpView, kSavers };

// The set this program links; defined by its screenlib_messages_* target.
extern const MessageSet kProgramMessages;

inline constexpr std::string_view kUnknownMessage = "Unbekannter Fehler";

// The text of a message number in this program's set; "Unbekannter Fehler"
// for a number without a row. 104 ends with the current drive ("C:").
std::string MessageText(int number);
std::string MessageText(int number, MessageSet set);
// "Fehler Nr. #", "Warnung Nr. #" or "Meldung Nr. #" and the number right
// aligned in four characters; empty for 0 or less and 10000 or more, which
// get no window.
std::string MessageTitle(int number);

}  // namespace screenlib
