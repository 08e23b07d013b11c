/*
 * Scores how close a typed text is to an expected one. Both texts are normalised first, the edit
 * distance between the results is counted, and the distance becomes a percentage of the second
 * text's length. The word-by-word check runs that comparison on the whole expected text and then
 * piece by piece, stopping at the first score that is high enough.
 */
#include "core/utils/text_similarity.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

namespace JsonUtilityArray {
namespace {

// One left-to-right pass; the replacement is not scanned again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // `from` must not be empty: an empty match would leave pos where it is and the loop would
    // never end.
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;
         pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

// Levenshtein distance, one row of the table at a time.
size_t EditDistance(std::string_view a, std::string_view b) {
    // After pass i, row[j] is the distance between the first i characters of a and the first j of
    // b; diagonal keeps the previous pass's row[j - 1], which has just been overwritten.
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string SetWordNormal(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Matches inside words too: "Mother-Box" becomes "mother-box", then "mor-box", then "morbox".
    s = ReplaceAll(s, "the", "");
    s = ReplaceAll(s, "-", "");
    s = ReplaceAll(s, "&", "");
    s = ReplaceAll(s, "\"", " ");
    return ReplaceAll(s, " ", "");
}

int PourcentageWordSame(std::string_view txt1, std::string_view txt2, eng::Log& log) {
    std::string a = SetWordNormal(txt1);
    std::string b = SetWordNormal(txt2);
    log.Error("text 1 : " + a + " // text 2 : " + b);
    if (a.empty() || b.empty()) return 0;
    long long d = (long long)EditDistance(a, b);
    // "cat" against "cart" is one edit over 4 characters, so 75; swapped, it is one edit over 3,
    // so 67.
    return int(100 - (d * 100) / (long long)b.size());
}

int CheckWordPerWords(std::string_view txt2, std::string_view wordToCut, int pourcentAccepted,
                      eng::Log& log) {
    int s = PourcentageWordSame(txt2, wordToCut, log);
    log.Error("Same : " + std::to_string(s));
    if (s >= pourcentAccepted) return s;
    // Empty pieces (two separators in a row) are kept and score 0.
    size_t start = 0;
    while (true) {
        size_t end = wordToCut.find_first_of(" ,", start);
        // On the last piece end is npos; substr cuts the oversized length at the end of the text.
        s = PourcentageWordSame(txt2, wordToCut.substr(start, end - start), log);
        if (s >= pourcentAccepted) return s;
        if (end == std::string_view::npos) return s;
        start = end + 1;
    }
}

}  // namespace JsonUtilityArray
