// The editor part of the framework: editors, file editors, their windows.
#pragma once

#include "framework/editor/buffer_memory.h"
#include "framework/editor/edit_window.h"
#include "framework/editor/editor.h"
#include "framework/editor/editor_dialog.h"
#include "framework/editor/file_editor.h"
#include "framework/editor/indicator.h"
