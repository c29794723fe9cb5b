#pragma once
// What an import of a filter file will do, for the installer to read before
// anything is sent: every line that gave no band or a changed value, and the
// values each band gets.
#include <string>
#include <vector>

#include "presets/filter_file.h"
#include "presets/filter_fit.h"

namespace kavel::eqimport {

// The file's and the fit's findings, by line.
std::vector<Finding> findingsOf(const FilterFile& file, const EqFit& fit);

// False when the file's filters give the equalizer nothing: none found a
// band, and some were there. A file of unused ("None") filters alone sets
// the equalizer flat.
bool usable(const FilterFile& file, const EqFit& fit);

// kavel's report: a summary line, the findings, then each band as the
// `kavel set` argument that sets it.
std::string englishReport(const std::string& fileName, const FilterFile& file, const EqFit& fit);
// The window's report: the same in Chinese, bands numbered from 1 as the
// graph shows them.
std::string chineseReport(const std::string& fileName, const FilterFile& file, const EqFit& fit);

}  // namespace kavel::eqimport
