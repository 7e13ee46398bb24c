// A scripted conversation: lines handed out one at a time.
#pragma once
#include "model/Text.h"
#include "model/tList.h"

struct tDialogWord {
    int person = 0;  // 1 the first speaker, any other value the second
    tText word;
};
using tDialogWordRef = std::shared_ptr<tDialogWord>;

struct tDialog {
    tList<tDialogWord> words;
    int currentWord = 0;

    // The next line, or null (and no advance) once every line has been handed out.
    tDialogWordRef nextWord();
    void reset() { currentWord = 0; }
    void addWord(int person, const tText& word);
};
using tDialogRef = std::shared_ptr<tDialog>;
