/*
 * Builds the two import reports from a parsed file and its fit. findingsOf merges both finding
 * lists by line, and usable decides whether anything will be written. Each report prints a
 * summary, the findings, then either a refusal or the band values. Both take the equalizer's name
 * from the first band, so the fit needs at least one band.
 */
#include "presets/filter_report.h"

#include <algorithm>

#include "device/codecs.h"

namespace kavel::eqimport {

std::vector<Finding> findingsOf(const FilterFile& file, const EqFit& fit) {
  std::vector<Finding> all = file.findings;
  all.insert(all.end(), fit.findings.begin(), fit.findings.end());
  // A stable sort keeps each list's own order and, on the same line, the file's findings before
  // the fit's.
  std::stable_sort(all.begin(), all.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return all;
}

bool usable(const FilterFile& file, const EqFit& fit) {
  // A file of only None lines has no filters and no findings, so it is usable and sets every band
  // flat. A file whose one filter is OFF has a finding and nothing placed, so it is not.
  return fit.placed > 0 || findingsOf(file, fit).empty();
}

std::string englishReport(const std::string& fileName, const FilterFile& file, const EqFit& fit) {
  const std::vector<Finding> findings = findingsOf(file, fit);
  std::string out = fileName + " on " + fit.bands.front().equalizer->name + ": " + std::to_string(fit.placed) +
                    " filter(s) placed, " + std::to_string(findings.size()) + " finding(s)\n";
  for (const Finding& f : findings) out += "  " + f.text.en + "\n";
  if (!usable(file, fit)) return out + "nothing in the file fits this equalizer\n";
  out += "bands (the bands no filter fills are set flat):\n";
  for (const Setting& s : fit.bands) out += "  " + s.text + "\n";
  return out;
}

std::string chineseReport(const std::string& fileName, const FilterFile& file, const EqFit& fit) {
  const std::vector<Finding> findings = findingsOf(file, fit);
  std::string out = fileName + " → " + fit.bands.front().equalizer->label + ":导入 " +
                    std::to_string(fit.placed) + " 个滤波器," + std::to_string(findings.size()) + " 处提示\n";
  for (const Finding& f : findings) out += f.text.zh + "\n";
  if (!usable(file, fit)) return out + "\n文件中没有可用于此均衡器的滤波器,未作任何改动。";
  out += "\n";
  for (const Setting& s : fit.bands) {
    out += "频段 " + std::to_string(s.band + 1) + ":";
    // A band with no frequency is one no filter filled: only its gain of 0 was set.
    if (!s.bandValues[kEntryFrequency]) {
      out += "0 dB(平直)\n";
      continue;
    }
    out += formatNumber(*s.bandValues[kEntryFrequency]) + " Hz  " + formatNumber(*s.bandValues[kEntryGain]) + " dB";
    if (s.bandValues[kEntryQ]) out += "  Q " + formatNumber(*s.bandValues[kEntryQ]);
    out += "\n";
  }
  return out + "\n按“确定”写入均衡器,按“取消”不作任何改动。";
}

}  // namespace kavel::eqimport
