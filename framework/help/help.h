// The framework's help system.
#pragma once

#include "framework/help/dos_stream.h"
#include "framework/help/help_file.h"
#include "framework/help/help_palette.h"
#include "framework/help/help_topic.h"
#include "framework/help/help_viewer.h"
#include "framework/help/help_window.h"
