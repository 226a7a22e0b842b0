-- Schema of a record database (the folder of a record, e.g. "Vedav del Sistema").
-- Declared types give the fields their types: INTEGER, VARCHAR(n) (string of at
-- most n characters), CURRENCY (exact amount, stored in ten-thousandths), DATE
-- ('YYYY-MM-DD'), BOOLEAN (0/1). Keys are auto-increment and never reused.

CREATE TABLE Actividades (
  idActividades INTEGER PRIMARY KEY AUTOINCREMENT,
  idCarreras INTEGER,
  idTipoActividad INTEGER,
  Actividad VARCHAR(150),
  Objetivos VARCHAR(500),
  FechaInicio DATE,
  FechaFinalizacion DATE,
  OtraInformacion VARCHAR(1600)
);
CREATE INDEX Actividades_idTipoActividad ON Actividades (idTipoActividad);

CREATE TABLE ActividadesInvestigacion (
  idActividadesInvestigacion INTEGER PRIMARY KEY AUTOINCREMENT,
  idActividades INTEGER,
  DirectorApellido VARCHAR(35),
  DirectorNombre VARCHAR(40),
  AgenciaEvaluadora VARCHAR(100),
  InstitucionFinanciadora VARCHAR(100),
  MontoFinanciado CURRENCY,
  idTiposInstitucionFinanciadora INTEGER
);
CREATE INDEX ActividadesInvestigacion_idActividades ON ActividadesInvestigacion (idActividades);

CREATE TABLE Investigadores (
  idInvestigadores INTEGER PRIMARY KEY AUTOINCREMENT,
  idActividadesInvestigacion INTEGER,
  Apellido VARCHAR(35),
  Nombre VARCHAR(40),
  Participacion VARCHAR(10),
  Categoria VARCHAR(30),
  InstitucionPrincipal VARCHAR(100),
  PaisInstitucion VARCHAR(40),
  idTiposTitulo INTEGER
);
CREATE INDEX Investigadores_idActividadesInvestigacion ON Investigadores (idActividadesInvestigacion);

CREATE TABLE VinculacionOtrosProyectos (
  idVinculacionOtrosProyectos INTEGER PRIMARY KEY AUTOINCREMENT,
  idActividadesInvestigacion INTEGER,
  Proyecto VARCHAR(50),
  FechaInicio DATE,
  Institucion VARCHAR(90),
  DirectorApellido VARCHAR(35),
  DirectorNombre VARCHAR(40)
);
CREATE INDEX VinculacionOtrosProyectos_idActividadesInvestigacion
  ON VinculacionOtrosProyectos (idActividadesInvestigacion);

CREATE TABLE PublicacionesProductosFichas (
  IdPublicacionesProductosFichas INTEGER PRIMARY KEY AUTOINCREMENT,
  idTiposFicha INTEGER,
  idFicha INTEGER
);
CREATE INDEX PublicacionesProductosFichas_idFicha ON PublicacionesProductosFichas (idFicha, idTiposFicha);

CREATE TABLE Productos (
  idProductos INTEGER PRIMARY KEY AUTOINCREMENT,
  IdPublicacionesProductosFichas INTEGER,
  Producto VARCHAR(200),
  Protegido BOOLEAN,
  FechaOtorgamiento DATE,
  FechaSolicitud DATE,
  Titular VARCHAR(100),
  Descripcion VARCHAR(500)
);
CREATE INDEX Productos_IdPublicacionesProductosFichas ON Productos (IdPublicacionesProductosFichas);

CREATE TABLE Publicaciones (
  idPublicaciones INTEGER PRIMARY KEY AUTOINCREMENT,
  IdPublicacionesProductosFichas INTEGER,
  idTipoPublicacion INTEGER,
  Autores VARCHAR(200),
  AnioPublicacion VARCHAR(4),
  Publicacion VARCHAR(200),
  Expuesto VARCHAR(255),
  Volumen VARCHAR(3),
  Paginas VARCHAR(9),
  Editores VARCHAR(200),
  Editorial VARCHAR(100),
  LugarImpresion VARCHAR(50),
  LugarRealizacion VARCHAR(50),
  PalabrasClave VARCHAR(100)
);
CREATE INDEX Publicaciones_IdPublicacionesProductosFichas ON Publicaciones (IdPublicacionesProductosFichas);
