#pragma once
// 导入滤波器… in the context menu of an equalizer graph.
#include <QAction>

#include "qt/eq_graph_widget.h"
#include "window/filter_import.h"

namespace kavel {

// The graph's context menu gets the entry, which runs `import` for `eq`;
// the import outlives the graph.
QAction* addFilterImportAction(EqGraphWidget* graph, FilterImport& import, Eq eq);

}  // namespace kavel
