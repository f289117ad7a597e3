/*
 * Splits text at delimiters and breaks it into lines of limited width. Wrapping first reduces line
 * breaks to single carriage returns, then cuts the text into words and break tokens, and last
 * fills lines greedily by measured width.
 */
#include "lyra/core/string_utils.h"

#include <string_view>

#include "platform/strings.h"

namespace lyra {

std::vector<std::wstring> SplitByAny(const std::wstring& Text, const std::vector<std::wstring>& Delimiters) {
  // These views borrow the caller's strings, which must outlive the call.
  const std::vector<std::wstring_view> delimiters(Delimiters.begin(), Delimiters.end());
  return platform::SplitAtAny(Text, delimiters);
}

namespace {

std::wstring NormaliseBreaks(const std::wstring& Text) {
  std::wstring result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == L'\n' && i + 1 < Text.size() && Text[i + 1] == L'\r') {
      result += L'\r';
      ++i;
    } else {
      result += Text[i] == L'\n' ? L'\r' : Text[i];
    }
  }
  return result;
}

}  // namespace

std::vector<std::wstring> WrapTextLines(const std::wstring& Text, int Width, const MeasureText& Measure) {
  std::vector<std::wstring> words = SplitByAny(NormaliseBreaks(Text), {L" "});
  // Puts back the space the split removed, so its width counts too: "a b" becomes "a " and "b".
  for (size_t i = 0; i + 1 < words.size(); ++i)
    words[i] += L' ';

  std::vector<std::wstring> tokens;
  for (const auto& word : words) {
    size_t start = 0;
    for (size_t cr = word.find(L'\r'); cr != std::wstring::npos; cr = word.find(L'\r', start)) {
      if (cr > start)
        tokens.push_back(word.substr(start, cr - start));
      tokens.push_back(L"\r");
      start = cr + 1;
    }
    // A word without a break is kept even when empty; nothing is added after a trailing break.
    if (start < word.size() || start == 0)
      tokens.push_back(word.substr(start));
  }

  std::vector<std::wstring> lines(1);
  int used = 0;
  for (const auto& token : tokens) {
    if (token == L"\r") {
      lines.emplace_back();
      used = 0;
      continue;
    }
    const int w = Measure(token);
    if (used + w > Width) {
      lines.emplace_back();
      used = 0;
    }
    lines.back() += token;
    used += w;
  }
  return lines;
}

}  // namespace lyra
