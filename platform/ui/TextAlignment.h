/*
 * Defines nine anchor positions, three rows by three columns, and pairs each with its name for
 * reflection, so a new value has to be added to both lists.
 */
#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// Where a text's lines sit inside its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

PELMORA_ENUM(TextAlignment, {"TopLeft", TextAlignment::TopLeft}, {"Top", TextAlignment::Top},
             {"TopRight", TextAlignment::TopRight}, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
             {"Right", TextAlignment::Right}, {"BottomLeft", TextAlignment::BottomLeft},
             {"Bottom", TextAlignment::Bottom}, {"BottomRight", TextAlignment::BottomRight})

}  // namespace platform
