// Start-up loading of the images (with their flags and handles) and the font.
#pragma once
#include "ui/Paint.h"

// Loads every image in the table's order, the font between the title text and the system button.
// Missing files leave null entries (one line on stderr each, from the drawing layer).
tAssets loadResources(tDrawLayer& g);
