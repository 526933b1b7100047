// What every topic a help file yields must hold, whatever the file's bytes:
// it lays out at any width, its lines and cross references stay inside the
// text, and it names only topics of the file.
#pragma once

#include "framework/help/help_topic.h"

namespace fw::fuzzing {

void CheckTopic(THelpTopic& topic, int topic_count);

}  // namespace fw::fuzzing
