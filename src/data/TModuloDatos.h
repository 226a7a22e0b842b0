// A data module: a named object that owns the data-access components of one
// area of the program (queries, data sources, engine objects) and lets the
// form find them by name. The components are the module's direct children
// that have a name, in their order of creation.
//
// The main window keeps the modules in a module list; an entry whose module
// was destroyed reads as empty and every search skips it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class TModuloDatos : public QObject {
  Q_OBJECT

 public:
  explicit TModuloDatos(QObject* padre = nullptr);
  ~TModuloDatos() override;

  // The module's name (its objectName).
  QString Nombre() const { return objectName(); }
  void FijarNombre(const QString& nombre) { setObjectName(nombre); }

  // Named direct children, in order of creation.
  QList<QObject*> Componentes() const;
  // The first component whose name equals `nombre` without regard to case;
  // nullptr when there is none (or the name is empty).
  QObject* BuscarComponente(const QString& nombre) const;
};

using TListaModulos = QList<QPointer<TModuloDatos>>;
