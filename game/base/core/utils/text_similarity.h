// Fuzzy text matching for typed answers: texts are normalised (case, "the",
// punctuation and blanks dropped), then compared by edit distance as a
// percentage. Kept with JsonUtilityArray, where the game's text helpers live.
// Each comparison writes its inputs to `log` at error level, to tune the
// accepted percentage on device.
#pragma once

#include <string>
#include <string_view>

#include "log/log.h"

namespace JsonUtilityArray {

// Lower case (ASCII); every "the", "-" and "&" removed; double quotes turned
// into blanks; then every blank removed.
std::string SetWordNormal(std::string_view text);

// 100 - (edit distance * 100) / length of normalised txt2, in whole numbers;
// 0 when either normalised text is empty. Can go below 0 for unlike texts.
int PourcentageWordSame(std::string_view txt1, std::string_view txt2, eng::Log& log);

// The similarity of txt2 with the whole of wordToCut when it reaches
// pourcentAccepted; else the first of its pieces (split at blanks and commas)
// that does; else the last piece's similarity.
int CheckWordPerWords(std::string_view txt2, std::string_view wordToCut, int pourcentAccepted,
                      eng::Log& log);

}  // namespace JsonUtilityArray
