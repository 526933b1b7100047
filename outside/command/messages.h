// The command processor's own messages: DOS's English texts.
#pragma once

#include <string_view>

namespace command_processor::messages {

inline constexpr std::string_view kBadCommand = "Bad command or file name";
inline constexpr std::string_view kInvalidDirectory = "Invalid directory";
// TYPE shows it for open errors without a text of their own, and so does a '<' redirection that
// fails.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInvalidDrive = "Invalid drive specification";
inline constexpr std::string_view kParameterMissing = "Required parameter missing";
inline constexpr std::string_view kTooManyParameters = "Too many parameters";
inline constexpr std::string_view kInvalidSwitch = "Invalid switch";
inline constexpr std::string_view kInvalidParameter = "Invalid parameter";
// Shown by IF and SET, and for a '<' or '>' with no file name after it.
inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kAccessDenied = "Access denied";
// For a '>' or '>>' that fails, also when handle 1 cannot be duplicated.
inline constexpr std::string_view kFileCreationError = "File creation error";
inline constexpr std::string_view kUnableToCreateDirectory = "Unable to create directory";
// The line end inside is needed: Message adds only the last one.
inline constexpr std::string_view kInvalidPathOrNotEmpty =
    "Invalid path, not directory,\r\nor directory not empty";
// RD appends the directory as typed, so the blank at the end stays.
inline constexpr std::string_view kRemoveCurrentDirectory =
    "Attempt to remove current directory - ";
// One text for two cases in REN: no file matches, or a single rename fails and the loop goes on.
inline constexpr std::string_view kDuplicateOrNotFound = "Duplicate file name or file not found";
inline constexpr std::string_view kCopiedOntoItself = "File cannot be copied onto itself";
// TYPE shows it when fewer bytes were written than asked for.
inline constexpr std::string_view kInsufficientDiskSpace = "Insufficient disk space";
inline constexpr std::string_view kWriteProtect = "Write protect error";
inline constexpr std::string_view kDriveNotReady = "Drive not ready";
inline constexpr std::string_view kPrinterOutOfPaper = "Printer out of paper error";
inline constexpr std::string_view kLabelNotFound = "Label not found";
// PATH writes it with OutLine, so unlike the error messages it follows a redirection.
inline constexpr std::string_view kNoPath = "No Path";
inline constexpr std::string_view kProgramTooBig = "Program too big to fit in memory";
inline constexpr std::string_view kExecFailure = "EXEC failure";
inline constexpr std::string_view kBatchFileMissing = "Batch file missing";
inline constexpr std::string_view kAllFilesDeleted =
    "All files in directory will be deleted!\r\nAre you sure (Y/N)?";
inline constexpr std::string_view kPressAnyKey = "Press any key to continue . . .";
// Ask adds no line end, so the blank at the end keeps the typed answer apart from the question.
inline constexpr std::string_view kTerminateBatch = "Terminate batch job (Y/N)? ";
inline constexpr std::string_view kOutOfEnvironmentSpace = "Out of environment space";
inline constexpr std::string_view kInsufficientMemory = "Insufficient memory";
// ParseCommandLine puts it in the line's error at a '|', except on an IF line.
inline constexpr std::string_view kNoPipes = "Pipes are not supported";

}  // namespace command_processor::messages
