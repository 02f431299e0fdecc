/*
 * Bounded copy and append: appendText finds the text's end and gives copyText only the budget
 * left.
 */
#include "common/text_copy.h"

#include <cstring>

void copyText(char* text, const char* source, std::int32_t maxLen) {
    if (text == nullptr || maxLen < 0) return;
    std::int32_t length = 0;
    if (source != nullptr) {
        while (length < maxLen && source[length] != '\0') {
            text[length] = source[length];
            ++length;
        }
    }
    text[length] = '\0';
}

void appendText(char* text, const char* source, std::int32_t maxLen) {
    if (text == nullptr || maxLen < 0) return;
    std::int32_t used = 0;
    while (used < maxLen && text[used] != '\0') ++used;
    // A text with no terminator within maxLen leaves 0: only text[maxLen] gets the terminator.
    copyText(text + used, source, maxLen - used);
}
