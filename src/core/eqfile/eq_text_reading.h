#pragma once
// The pieces both filter text readers share (the keyword lines of eq_text_import.cpp and the
// filter table of filter_table.cpp): words and numbers of a line, and the collection of the
// peaking filters read into bands as the processor can hold them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/eqfile/eq_text_import.h"

namespace korvel::eqtext {

std::string Lower(std::string_view s);
std::string_view Trim(std::string_view s);
// The words of a line, split at spaces and tabs.
std::vector<std::string_view> Tokens(std::string_view s);
// A finite number; one decimal comma is read as a point (as some locales write them).
std::optional<double> Number(std::string_view token);
// "line 7: ", the start of a note or an error about line 7.
std::string Line(int n);
// PK and PEQ: the filter types the bands can hold.
bool IsPeakingType(std::string_view type);

struct Peaking {
    double fc = 0.0;
    double gainDb = 0.0;
    double q = 0.0;
};

// Takes the peaking filters in file order into result: each as the processor holds it (notes
// say what was trimmed), the first 31 only.
class FilterCollector {
  public:
    explicit FilterCollector(EqImport& result) : result_(result) {}

    void AddPeaking(const Peaking& f, int line);
    // A filter of another type, passed over with a note.
    void SkipType(std::string_view type, int line);
    // Anything else passed over.
    void Note(std::string text) { result_.notes.push_back(std::move(text)); }
    // The note on the filters beyond the 31st; the error when no band came.
    void Finish();

  private:
    EqImport& result_;
    int peaking_ = 0;
    int firstDropped_ = 0;
};

}  // namespace korvel::eqtext
