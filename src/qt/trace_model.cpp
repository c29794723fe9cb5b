/*
 * Table model over trace events, kept in arrival order and capped at maxRows: add drops the oldest
 * row once the cap is reached, then appends. Each change is wrapped in the matching begin/end
 * calls so attached views stay in step. Rows show time, direction, hex bytes and a Chinese
 * meaning, coloured by direction. text() gives the same events as plain lines.
 */
#include "qt/trace_model.h"

#include <QColor>

namespace kavel {

namespace {

const char* const kHeaders[] = {"时间 (ms)", "方向", "字节", "含义"};

QString cell(const TraceEvent& e, int column) {
  switch (column) {
    case TraceModel::Time: return QString::number(e.ms);
    case TraceModel::Direction: return e.direction == TraceDirection::Sent ? "发送 ->" : "接收 <-";
    case TraceModel::Hex: return QString::fromStdString(spacedHex(e.bytes));
    case TraceModel::Meaning:
      return QString::fromStdString(meaningText(e.meaning, TraceLanguage::Chinese));
  }
  return {};
}

// Sent and received in the colours of the dark theme; what nobody could
// read stands out.
QColor colour(const TraceEvent& e) {
  if (e.meaning.kind == TraceKind::Unknown) return QColor(255, 120, 90);
  return e.direction == TraceDirection::Sent ? QColor(120, 190, 255) : QColor(140, 220, 140);
}

}  // namespace

TraceModel::TraceModel(std::size_t maxRows, QObject* parent)
    : QAbstractTableModel(parent), maxRows_(maxRows) {}

void TraceModel::add(const TraceEvent& event) {
  // With maxRows 1000 and 1000 rows held, row 0 is removed and the new event goes in at row 999,
  // so the count stays 1000.
  if (events_.size() >= maxRows_) {
    beginRemoveRows({}, 0, 0);
    events_.pop_front();
    endRemoveRows();
  }
  const int row = int(events_.size());
  beginInsertRows({}, row, row);
  events_.push_back(event);
  endInsertRows();
}

void TraceModel::clear() {
  beginResetModel();
  events_.clear();
  endResetModel();
}

std::string TraceModel::text() const {
  std::string out;
  for (const TraceEvent& e : events_) out += traceLine(e, TraceLanguage::Chinese) + "\n";
  return out;
}

int TraceModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no rows or columns.
  return parent.isValid() ? 0 : int(events_.size());
}

int TraceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
  // A row past the end, as a view may ask during a change, gets an empty value.
  if (!index.isValid() || std::size_t(index.row()) >= events_.size()) return {};
  const TraceEvent& e = events_[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return cell(e, index.column());
    case Qt::ToolTipRole:  // a long frame in full
      // Only the byte and meaning columns, whose text can run long, get a tooltip.
      return index.column() == Hex || index.column() == Meaning ? cell(e, index.column())
                                                                 : QVariant();
    case Qt::ForegroundRole:
      // Time keeps the default colour and is right-aligned; the other columns take the event's
      // colour and the default alignment.
      return index.column() == Time ? QVariant() : QVariant(colour(e));
    case Qt::TextAlignmentRole:
      return index.column() == Time ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
  }
  return {};
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headers in display role and within the four columns get a caption.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= ColumnCount)
    return {};
  return QString(kHeaders[section]);
}

}  // namespace kavel
