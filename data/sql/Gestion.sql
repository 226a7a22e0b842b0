-- Lookup database "Gestión" (attached under the alias "SIS_ORVALEN").

CREATE TABLE TiposTitulo (
  idTiposTitulo INTEGER PRIMARY KEY,
  TipoTitulo VARCHAR(20)
);
INSERT INTO TiposTitulo (idTiposTitulo, TipoTitulo) VALUES
  (1, 'Grado'),
  (2, 'Especialización'),
  (3, 'Maestría'),
  (4, 'Doctorado');
