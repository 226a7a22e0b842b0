-- Lookup database "SIS_40" (named "SIS_MODELO" in the program's select texts).

CREATE TABLE TiposInstitucionFinanciadora (
  idTiposInstitucionFinanciadora INTEGER PRIMARY KEY,
  TipoInstitucionFinanciadora VARCHAR(50)
);
INSERT INTO TiposInstitucionFinanciadora (idTiposInstitucionFinanciadora, TipoInstitucionFinanciadora) VALUES
  (1, 'Pública nacional'),
  (2, 'Pública provincial o municipal'),
  (3, 'Universidad'),
  (4, 'Privada sin fines de lucro'),
  (5, 'Empresa privada'),
  (6, 'Organismo internacional'),
  (7, 'Institución extranjera'),
  (8, 'Otra');

CREATE TABLE TiposPublicacion (
  idTiposPublicacion INTEGER PRIMARY KEY,
  TipoPublicacion VARCHAR(30)
);
INSERT INTO TiposPublicacion (idTiposPublicacion, TipoPublicacion) VALUES
  (1, 'Revista con arbitraje'),
  (2, 'Revista sin arbitraje'),
  (3, 'Libro'),
  (4, 'Capítulo de libro'),
  (5, 'Trabajo presentado');
