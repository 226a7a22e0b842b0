/*
 * Translates a script in the application's SQL dialect into SQLite SQL. The whole text is
 * tokenized once and cut at ';' symbol tokens; a ';' inside a literal, quoted name or comment
 * belongs to that token and never splits. Each statement is then rewritten: comments become
 * spaces, ":name" parameters and the previous-key keywords become numbered "?n" placeholders, TRUE
 * and FALSE become 1 and 0, and "SELECT TOP n" becomes a trailing "LIMIT n". Parameter names are
 * collected across the whole text, and the result is marked atomic when it is a multi-statement
 * write script.
 */
#include "TTraductorSQL.h"

#include <optional>

namespace {

enum class TTipoToken { Palabra, Numero, Literal, Nombre, Parametro, Simbolo, Espacio, Comentario };

struct TToken {
  TTipoToken Tipo;
  int Inicio;
  int Longitud;
};

bool EsInicioPalabra(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool EsParteIdentificador(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Splits the text into tokens; every character belongs to exactly one token.
std::vector<TToken> Tokenizar(const QString& t) {
  std::vector<TToken> tokens;
  const int n = t.size();
  int i = 0;
  // Scans from the opening character to just past the closer. With dobleEscapa a doubled closer is
  // kept inside, so 'it''s' is one literal; "[a]]" ends at the first ']'. An unterminated token
  // runs to the end of the text.
  const auto cerrarCon = [&](QChar cierre, bool dobleEscapa) {
    ++i;
    while (i < n) {
      if (t[i] == cierre) {
        if (dobleEscapa && i + 1 < n && t[i + 1] == cierre) {
          i += 2;
          continue;
        }
        ++i;
        return;
      }
      ++i;
    }
  };
  while (i < n) {
    const int inicio = i;
    const QChar c = t[i];
    TTipoToken tipo;
    if (c.isSpace()) {
      while (i < n && t[i].isSpace()) ++i;
      tipo = TTipoToken::Espacio;
    } else if (c == QLatin1Char('-') && i + 1 < n && t[i + 1] == QLatin1Char('-')) {
      while (i < n && t[i] != QLatin1Char('\n')) ++i;
      tipo = TTipoToken::Comentario;
    } else if (c == QLatin1Char('/') && i + 1 < n && t[i + 1] == QLatin1Char('*')) {
      // An unterminated block comment swallows the rest of the text.
      const int fin = t.indexOf(QLatin1String("*/"), i + 2);
      i = fin < 0 ? n : fin + 2;
      tipo = TTipoToken::Comentario;
    } else if (c == QLatin1Char('\'')) {
      cerrarCon(QLatin1Char('\''), true);
      tipo = TTipoToken::Literal;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
      cerrarCon(c, true);
      tipo = TTipoToken::Nombre;
    } else if (c == QLatin1Char('[')) {
      cerrarCon(QLatin1Char(']'), false);
      tipo = TTipoToken::Nombre;
    } else if (c == QLatin1Char(':') && i + 1 < n && EsInicioPalabra(t[i + 1])) {
      ++i;
      while (i < n && EsParteIdentificador(t[i])) ++i;
      tipo = TTipoToken::Parametro;
    } else if (EsInicioPalabra(c)) {
      while (i < n && EsParteIdentificador(t[i])) ++i;
      tipo = TTipoToken::Palabra;
    } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && t[i + 1].isDigit())) {
      while (i < n && (t[i].isLetterOrNumber() || t[i] == QLatin1Char('.') ||
                       ((t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) &&
                        (t[i - 1] == QLatin1Char('e') || t[i - 1] == QLatin1Char('E')))))
        ++i;
      tipo = TTipoToken::Numero;
    } else {
      // Every other character, including ';', '(', ')' and '.', is a one-character symbol.
      ++i;
      tipo = TTipoToken::Simbolo;
    }
    tokens.push_back({tipo, inicio, i - inicio});
  }
  return tokens;
}

TClaseSentencia ClaseDe(const QString& primera) {
  static const QStringList consultas{QStringLiteral("SELECT"), QStringLiteral("WITH"), QStringLiteral("VALUES")};
  static const QStringList control{QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),    QStringLiteral("END"),
                                   QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
                                   QStringLiteral("ATTACH"),   QStringLiteral("DETACH"),    QStringLiteral("VACUUM"),
                                   QStringLiteral("PRAGMA")};
  const QString p = primera.toUpper();
  if (consultas.contains(p)) return TClaseSentencia::Consulta;
  if (p == QLatin1String("INSERT") || p == QLatin1String("REPLACE")) return TClaseSentencia::Insercion;
  if (p == QLatin1String("UPDATE") || p == QLatin1String("DELETE")) return TClaseSentencia::Modificacion;
  if (control.contains(p)) return TClaseSentencia::Control;
  return TClaseSentencia::Otra;
}

// Translates the tokens [desde, hasta) of one statement.
class TTraduccionSentencia {
 public:
  TTraduccionSentencia(const QString& texto, const std::vector<TToken>& tokens, QStringList& parametros)
      : texto_(texto), tokens_(tokens), parametros_(parametros) {}

  std::optional<TSentenciaTraducida> Traducir(int desde, int hasta) {
    desde_ = desde;
    hasta_ = hasta;
    // Finds the first real token; a segment that is empty or holds only comments (";;") yields no
    // statement.
    const int primera = Siguiente(desde - 1);
    if (primera < 0) return std::nullopt;
    TSentenciaTraducida s;
    // A statement that does not open with a word, such as "(SELECT ...)", is classed Otra.
    s.Clase = tokens_[primera].Tipo == TTipoToken::Palabra ? ClaseDe(Texto(primera)) : TClaseSentencia::Otra;
    bool trasValues = false;
    int profundidad = 0;
    QString sql;
    sql.reserve(texto_.size());
    for (int i = desde; i < hasta; ++i) {
      const TToken& tk = tokens_[i];
      if (tk.Tipo == TTipoToken::Simbolo && texto_[tk.Inicio] == QLatin1Char(')')) {
        // Pending limits are closed before the ')' is copied. Example "(SELECT TOP 5 a FROM t)":
        // the SELECT records depth 1, and at ')' the depth is still 1, giving "(SELECT a FROM t
        // LIMIT 5)".
        CerrarLimites(sql, profundidad);
        --profundidad;
      } else if (tk.Tipo == TTipoToken::Simbolo && texto_[tk.Inicio] == QLatin1Char('(')) {
        ++profundidad;
      }
      switch (tk.Tipo) {
        case TTipoToken::Comentario:
          sql += QLatin1Char(' ');
          break;
        case TTipoToken::Parametro:
          // The ':' is dropped; IndiceParametro gives the text-wide index, and Marcador reuses one
          // "?n" for every use of that parameter within the statement.
          sql += Marcador(s, IndiceParametro(texto_.mid(tk.Inicio + 1, tk.Longitud - 1)));
          break;
        case TTipoToken::Palabra: {
          const QString palabra = Texto(i);
          // Once VALUES is seen it stays set for the rest of the statement.
          if (palabra.compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0) trasValues = true;
          // A word after '.' is part of a qualified name such as "t.TRUE" and is copied unchanged.
          if (DespuesDePunto(i)) {
            sql += palabra;
          } else if ((trasValues && s.Clase == TClaseSentencia::Insercion &&
                      palabra.compare(QLatin1String("IDENTITY"), Qt::CaseInsensitive) == 0) ||
                     palabra.compare(QLatin1String("LastAutoInc"), Qt::CaseInsensitive) == 0) {
            // Shares the placeholder numbering with parameters: "INSERT INTO t VALUES(:a,
            // IDENTITY, :a)" becomes "?1, ?2, ?1".
            sql += Marcador(s, TSentenciaTraducida::ClaveAnterior);
          } else if (palabra.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            sql += QLatin1Char('1');
          } else if (palabra.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            sql += QLatin1Char('0');
          } else if (palabra.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0) {
            sql += palabra;
            // Resumes after the TOP count when one was removed. "SELECT TOP 10 * FROM t" ends as
            // "SELECT  * FROM t LIMIT 10".
            i = QuitarTop(i, sql, profundidad);
          } else {
            sql += palabra;
          }
          break;
        }
        default:
          sql += texto_.mid(tk.Inicio, tk.Longitud);
          break;
      }
    }
    // Depth 0 closes every limit still pending, so a top-level TOP lands at the end and limites_
    // is empty for the next statement.
    CerrarLimites(sql, 0);
    s.Sql = sql.toUtf8();
    return s;
  }

 private:
  struct TLimite {
    int Profundidad;
    QString Cantidad;
  };

  QString Texto(int i) const { return texto_.mid(tokens_[i].Inicio, tokens_[i].Longitud); }

  // Next token after i that is neither blank nor comment, or -1.
  int Siguiente(int i) const {
    for (++i; i < hasta_; ++i)
      if (tokens_[i].Tipo != TTipoToken::Espacio && tokens_[i].Tipo != TTipoToken::Comentario) return i;
    return -1;
  }

  // Stops at the statement's first token and skips blanks and comments, so "t . TRUE" also counts.
  bool DespuesDePunto(int i) const {
    for (--i; i >= desde_; --i) {
      if (tokens_[i].Tipo == TTipoToken::Espacio || tokens_[i].Tipo == TTipoToken::Comentario) continue;
      return tokens_[i].Tipo == TTipoToken::Simbolo && texto_[tokens_[i].Inicio] == QLatin1Char('.');
    }
    return false;
  }

  // After the SELECT at token i: when "TOP n" follows (maybe after DISTINCT or
  // ALL), copies the tokens up to it, drops "TOP n" and remembers the limit
  // for the end of this SELECT. Returns the last token consumed.
  int QuitarTop(int i, QString& sql, int profundidad) {
    int j = Siguiente(i);
    if (j >= 0 && tokens_[j].Tipo == TTipoToken::Palabra &&
        (Texto(j).compare(QLatin1String("DISTINCT"), Qt::CaseInsensitive) == 0 ||
         Texto(j).compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0))
      j = Siguiente(j);
    // A TOP not followed by a number token, such as "TOP (5)" or "TOP :n", is left in the text
    // unchanged.
    if (j < 0 || tokens_[j].Tipo != TTipoToken::Palabra ||
        Texto(j).compare(QLatin1String("TOP"), Qt::CaseInsensitive) != 0)
      return i;
    const int cantidad = Siguiente(j);
    if (cantidad < 0 || tokens_[cantidad].Tipo != TTipoToken::Numero) return i;
    // Only the tokens between SELECT and TOP survive, with comments as spaces; TOP, the count and
    // the blanks between them are dropped.
    for (int k = i + 1; k < j; ++k) sql += tokens_[k].Tipo == TTipoToken::Comentario ? QStringLiteral(" ") : Texto(k);
    limites_.push_back({profundidad, Texto(cantidad)});
    return cantidad;
  }

  // Ends every pending TOP whose SELECT is at depth >= profundidad.
  void CerrarLimites(QString& sql, int profundidad) {
    // Limits of inner SELECTs are pushed later, so the back of the stack is always the deepest.
    while (!limites_.empty() && limites_.back().Profundidad >= profundidad) {
      sql += QStringLiteral(" LIMIT ") + limites_.back().Cantidad;
      limites_.pop_back();
    }
  }

  // Matching ignores case and keeps the first spelling, so ":Id" and ":ID" share one index.
  int IndiceParametro(const QString& nombre) {
    for (int k = 0; k < parametros_.size(); ++k)
      if (parametros_[k].compare(nombre, Qt::CaseInsensitive) == 0) return k;
    parametros_.append(nombre);
    return static_cast<int>(parametros_.size()) - 1;
  }

  // The placeholder for a value source, numbered once per source.
  static QString Marcador(TSentenciaTraducida& s, int fuente) {
    // n is the source's position in Valores, and the placeholder is 1-based.
    std::size_t n = 0;
    while (n < s.Valores.size() && s.Valores[n] != fuente) ++n;
    if (n == s.Valores.size()) s.Valores.push_back(fuente);
    return QStringLiteral("?%1").arg(n + 1);
  }

  // Held by reference; Traducir below keeps the text, tokens and parameter list alive for the
  // whole translation.
  const QString& texto_;
  const std::vector<TToken>& tokens_;
  QStringList& parametros_;
  int desde_ = 0;
  int hasta_ = 0;
  std::vector<TLimite> limites_;
};

}  // namespace

TTextoTraducido TTraductorSQL::Traducir(const QString& texto) {
  TTextoTraducido resultado;
  const std::vector<TToken> tokens = Tokenizar(texto);
  TTraduccionSentencia traduccion(texto, tokens, resultado.Parametros);
  int desde = 0;
  const int n = static_cast<int>(tokens.size());
  // Running to i == n flushes the last statement even without a trailing ';'.
  for (int i = 0; i <= n; ++i) {
    if (i < n && !(tokens[i].Tipo == TTipoToken::Simbolo && texto[tokens[i].Inicio] == QLatin1Char(';'))) continue;
    if (auto s = traduccion.Traducir(desde, i)) resultado.Sentencias.push_back(std::move(*s));
    desde = i + 1;
  }
  bool escribe = false;
  bool controla = false;
  for (const TSentenciaTraducida& s : resultado.Sentencias) {
    // Any statement not classed as a query counts as writing, including Otra statements such as
    // CREATE.
    escribe = escribe || s.Clase != TClaseSentencia::Consulta;
    controla = controla || s.Clase == TClaseSentencia::Control;
  }
  // "INSERT ...; SELECT ..." is atomic; a single INSERT is not, and neither is "BEGIN; INSERT ...;
  // COMMIT".
  resultado.Atomico = resultado.Sentencias.size() > 1 && escribe && !controla;
  return resultado;
}
