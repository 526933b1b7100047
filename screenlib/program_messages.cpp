// The message set of the program that links this object; the target sets
// SCREENLIB_MESSAGE_SET to kAll, kHelpView or kSavers.
#include "screenlib/messages.h"

namespace screenlib {

const MessageSet kProgramMessages = MessageSet::SCREENLIB_MESSAGE_SET;

}  // namespace screenlib
