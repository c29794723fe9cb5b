/*
 * Puts 导入滤波器… in an equalizer graph's context menu. The graph owns the action, and the entry runs
 * the given import for one equalizer.
 */
#include "qt/filter_import_action.h"

namespace kavel {

QAction* addFilterImportAction(EqGraphWidget* graph, FilterImport& import, Eq eq) {
  auto* action = new QAction(QString::fromUtf8(FilterImport::kMenuText), graph);
  QObject::connect(action, &QAction::triggered, graph, [&import, eq] { import.choose(eq); });
  graph->addAction(action);
  graph->setContextMenuPolicy(Qt::ActionsContextMenu);
  return action;
}

}  // namespace kavel
