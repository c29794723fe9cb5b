#pragma once
// The rows of the trace window: one per chunk of bytes written or received,
// oldest first, at most kMaxRows (the oldest go first).
#include <QAbstractTableModel>
#include <deque>

#include "protocol/trace_text.h"

namespace kavel {

class TraceModel : public QAbstractTableModel {
 public:
  static constexpr std::size_t kMaxRows = 100'000;
  enum Column { Time, Direction, Hex, Meaning, ColumnCount };

  explicit TraceModel(std::size_t maxRows = kMaxRows, QObject* parent = nullptr);

  void add(const TraceEvent& event);
  void clear();
  // Every row as a line of the saved file.
  std::string text() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::size_t maxRows_;
  std::deque<TraceEvent> events_;
};

}  // namespace kavel
