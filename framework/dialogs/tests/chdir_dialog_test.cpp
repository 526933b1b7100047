#include "framework/dialogs/chdir_dialog.h"
