/*
 * Turns a decoded trace meaning into words, in Chinese or English, and builds the full trace line
 * around it. meaningText picks the kind's pattern from kTexts and replaces each {name} in it with
 * fieldText's text for that field of the meaning. traceLine puts the time, the direction arrow and
 * the bytes as spaced hex in front of that text. Every byte printed here, whether in a field or in
 * the raw bytes, goes through hexByte.
 */
#include "protocol/trace_text.h"

#include <cstdio>
#include <string_view>

#include "protocol/device_models.h"

namespace kavel {

namespace {

// One row of kTexts: a kind and its pattern in each language.
struct KindText {
  TraceKind kind;
  const char* chinese;
  const char* english;
};

// {name} stands for a field of the meaning (fieldText).
constexpr KindText kTexts[] = {
    {TraceKind::Unknown, "无法识别", "not recognised"},
    {TraceKind::Probe, "探测型号{model}", "probe for model {model}"},
    {TraceKind::ProbeAnswer, "探测应答: 型号{model}", "probe answer: model {model}"},
    {TraceKind::UnsupportedDevice, "探测应答: 当前设备无效",
     "probe answer: a device the editor does not drive"},
    {TraceKind::Connect, "联机命令", "connect"},
    {TraceKind::ConnectAck, "联机应答", "connect acknowledged"},
    {TraceKind::Offline, "脱机命令", "go offline"},
    {TraceKind::OfflineAck, "脱机应答", "offline acknowledged"},
    {TraceKind::Command, "命令 {parameter} ({group} {code}) 值 {value}, {checksum}",
     "command {parameter} ({group} {code}) value {value}, {checksum}"},
    {TraceKind::CommandAck, "应答 {parameter} ({group} {code})",
     "acknowledged {parameter} ({group} {code})"},
    {TraceKind::SaveToMode, "保存到模式{mode}", "store in memory mode {mode}"},
    {TraceKind::SaveToModeAck, "保存应答: 模式{mode}", "stored in memory mode {mode}"},
    {TraceKind::BulkImport, "整体导入 (类型{import}, {size}字节)",
     "bulk import (kind {import}, {size} bytes)"},
    {TraceKind::BulkImportAck, "整体导入应答", "bulk import acknowledged"},
    {TraceKind::ReadRequest, "读回请求: {source}数据块{block}",
     "read-back request: {source}block {block}"},
    {TraceKind::ReadBackBlock, "读回数据块{block}", "read-back block {block}"},
};

// Masks to the low eight bits, so any int prints as exactly two upper-case digits: 0x1AF gives
// "AF".
std::string hexByte(int b) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", unsigned(b) & 0xFFu);
  return text;
}

// A column outside kDeviceModels gives "?". Otherwise the text is the model number, with "b" added
// for the altModel3 variant, so model 3 with altModel3 set reads "3b".
std::string modelText(int column) {
  if (column < 0 || column >= kModelColumns) return "?";
  const DeviceModel& m = kDeviceModels[column];
  return std::to_string(m.deviceModel) + (m.altModel3 ? "b" : "");
}

// The expected checksum is shown only when the frame's checksum is wrong.
std::string checksumText(const TraceMeaning& m, bool chinese) {
  if (m.checksumOk) return chinese ? "校验和正确" : "checksum right";
  return (chinese ? "校验和错误, 应为 " : "checksum wrong, should be ") + hexByte(m.checksum);
}

// Mode 0 means the current settings and gives no text. A stored mode keeps its own separator, so
// the English "{source}block" pattern reads "memory mode 4, block 0x05".
std::string sourceText(const TraceMeaning& m, bool chinese) {
  if (m.mode == 0) return "";
  return chinese ? "模式" + std::to_string(m.mode) + " "
                 : "memory mode " + std::to_string(m.mode) + ", ";
}

// An unknown name comes back in braces, so a mistyped placeholder still shows in the output
// instead of vanishing.
std::string fieldText(std::string_view name, const TraceMeaning& m, bool chinese) {
  if (name == "model") return modelText(m.modelColumn);
  if (name == "parameter") return m.parameter;
  if (name == "group") return hexByte(m.group);
  if (name == "code") return hexByte(m.code);
  if (name == "value") return spacedHex(m.value);
  if (name == "checksum") return checksumText(m, chinese);
  if (name == "mode") return std::to_string(m.mode);
  if (name == "source") return sourceText(m, chinese);
  if (name == "block") return "0x" + hexByte(m.block);
  if (name == "import") return std::to_string(m.importKind);
  if (name == "size") return std::to_string(m.size);
  return "{" + std::string(name) + "}";
}

}  // namespace

std::string meaningText(const TraceMeaning& meaning, TraceLanguage language) {
  const bool chinese = language == TraceLanguage::Chinese;
  // Row 0 (Unknown) is the fallback. The loop takes the matching row, so a kind with no row prints
  // "not recognised".
  std::string_view pattern = chinese ? kTexts[0].chinese : kTexts[0].english;
  for (const KindText& t : kTexts)
    if (t.kind == meaning.kind) pattern = chinese ? t.chinese : t.english;
  std::string out;
  while (!pattern.empty()) {
    const std::size_t open = pattern.find('{');
    // The search starts at `open`. When there is no '{', `open` is npos, this search also gives
    // npos, and the loop stops.
    const std::size_t close = pattern.find('}', open);
    // A brace with no partner ends the substitution, and the rest of the pattern is appended
    // unchanged.
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    out.append(pattern.substr(0, open));
    out += fieldText(pattern.substr(open + 1, close - open - 1), meaning, chinese);
    // Drops everything up to and including '}', so "probe for model {model}" becomes empty after
    // one pass and the loop ends.
    pattern.remove_prefix(close + 1);
  }
  out.append(pattern);
  return out;
}

std::string spacedHex(const Bytes& bytes) {
  std::string out;
  for (Byte b : bytes) {
    if (!out.empty()) out += ' ';
    out += hexByte(b);
  }
  return out;
}

const char* directionArrow(TraceDirection direction) {
  return direction == TraceDirection::Sent ? "->" : "<-";
}

std::string traceLine(const TraceEvent& e, TraceLanguage language) {
  char head[32];
  // %7lld right-aligns the time in seven columns, e.g. "    412 ms -> ". The 32-char buffer fits
  // any 64-bit count plus the arrow.
  std::snprintf(head, sizeof head, "%7lld ms %s ", e.ms, directionArrow(e.direction));
  return head + spacedHex(e.bytes) + "  " + meaningText(e.meaning, language);
}

}  // namespace kavel
