/*
 * Builds the form exception, keeping a UTF-8 copy of the message for what().
 */
#include "EedfError.h"

EedfError::EedfError(const QString& mensaje, int codigo, const QString& informacionDesarrollo)
    : mensaje_(mensaje), codigo_(codigo), informacionDesarrollo_(informacionDesarrollo), utf8_(mensaje.toUtf8()) {}
