#pragma once

#include <QSortFilterProxyModel>

// The file chooser's filter of programs: while on, it shows folders and the files the user may
// run, nothing else. A name pattern cannot say that here, where programs carry no suffix. It sits
// between a QFileDialog (which must not be the native one) and its file system model.
class ExecutableFilesFilter : public QSortFilterProxyModel {
  Q_OBJECT

public:
  explicit ExecutableFilesFilter(QObject* parent = nullptr);

  void SetOn(bool on);
  bool IsOn() const { return m_bOn; }

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  bool m_bOn = false;
};
