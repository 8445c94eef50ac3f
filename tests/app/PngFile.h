#pragma once

#include <string>

#include "platform/render/Texture2D.h"

// A PNG file read back into a picture (rows from the bottom); 0 by 0 when it cannot be read.
platform::Texture2D ReadPng(const std::string& path, int* channels = nullptr);
