#include "framework/dialogs/file_dialog.h"
