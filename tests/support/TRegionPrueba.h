// Sets the locale the program reads user texts with (QLocale()) for a scope
// and puts the previous one back.
#pragma once

#include <QLocale>

class TRegionPrueba {
 public:
  explicit TRegionPrueba(const QLocale& region) { QLocale::setDefault(region); }
  ~TRegionPrueba() { QLocale::setDefault(anterior_); }
  TRegionPrueba(const TRegionPrueba&) = delete;
  TRegionPrueba& operator=(const TRegionPrueba&) = delete;

  static QLocale Argentina() { return QLocale(QLocale::Spanish, QLocale::Argentina); }

 private:
  QLocale anterior_;
};
