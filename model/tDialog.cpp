// Conversations: appending lines and handing them out in order.
#include "model/tDialog.h"

tDialogWordRef tDialog::nextWord() {
    if (currentWord >= static_cast<int>(words.size())) return nullptr;
    return words[currentWord++];
}

void tDialog::addWord(int person, const tText& word) {
    auto line = std::make_shared<tDialogWord>();
    line->person = person;
    line->word = word;
    words.push_back(line);
}
