// Pictures of the screen, to look at what a test has put on it.
#pragma once

#include <string>

// Saves NAME.png of the screen in the folder that JADEGATE_PICTURES names, once things have come to rest. Nothing
// without it.
void Picture(const std::string& name);
// The same without waiting, for what does not stay.
void PictureNow(const std::string& name);
