// Start-up loading of the shared images (with their flags and handles) and the font.
#pragma once


// Loads every image in the table's order, the font between the title text and the system button.
// Missing files leave null entries (one line on stderr each, from the drawing layer).
void loadResources();
