// Each chapter's name, as the selection shows it beside the chapter's number.
#pragma once
#include "model/Catalogue.h"
#include "model/Text.h"

// The name of chapter n (from 1) in the catalogue's language; empty for a chapter without one (a
// folder holding more chapters than the game names).
tText chapterName(int n, const tCatalogue& words);
