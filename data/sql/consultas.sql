-- The statement texts of the record's queries, one section per text:
-- "-- @<query>.<select|insert|update|delete>". The record data module
-- (src/data/TDefinicionConsultaFicha.cpp) runs them as they stand here, line by
-- line: an INSERT text begins with a line "INSERT INTO <table>"; a select has
-- no ";", its main WHERE is its last WHERE and begins a line, and an ORDER BY
-- stands in its last line. SIS_MODELO is the first lookup database.

-- @ActividadesInvestigacion.select
SELECT A.idCarreras, A.idActividades, AI.idActividadesInvestigacion, A.Actividad, A.Objetivos,
  AI.DirectorApellido, AI.DirectorNombre, AI.AgenciaEvaluadora, AI.InstitucionFinanciadora,
  AI.MontoFinanciado, A.FechaInicio, A.FechaFinalizacion, A.OtraInformacion,
  TIF.TipoInstitucionFinanciadora, AI.idTiposInstitucionFinanciadora
FROM Actividades A
  INNER JOIN ActividadesInvestigacion AI ON (A.idActividades=AI.idActividades)
  LEFT OUTER JOIN SIS_MODELO.TiposInstitucionFinanciadora TIF
    ON (AI.idTiposInstitucionFinanciadora=TIF.idTiposInstitucionFinanciadora)
WHERE (A.idTipoActividad = 1)
ORDER BY Actividad

-- @ActividadesInvestigacion.insert
INSERT INTO Actividades
  (Actividad, FechaFinalizacion, FechaInicio, idCarreras, idTipoActividad, Objetivos, OtraInformacion)
  VALUES (:Actividad, :FechaFinalizacion, :FechaInicio, :idCarreras, 1, :Objetivos, :OtraInformacion);
INSERT INTO ActividadesInvestigacion
  (AgenciaEvaluadora, DirectorApellido, DirectorNombre, idActividades, InstitucionFinanciadora,
   MontoFinanciado, idTiposInstitucionFinanciadora)
  VALUES (:AgenciaEvaluadora, :DirectorApellido, :DirectorNombre, IDENTITY, :InstitucionFinanciadora,
   :MontoFinanciado, :idTiposInstitucionFinanciadora);

-- @ActividadesInvestigacion.update
UPDATE Actividades SET Actividad = :Actividad, FechaFinalizacion = :FechaFinalizacion,
  FechaInicio = :FechaInicio, idCarreras = :idCarreras, Objetivos = :Objetivos,
  OtraInformacion = :OtraInformacion
WHERE idActividades = :OLD_idActividades;
UPDATE ActividadesInvestigacion SET AgenciaEvaluadora = :AgenciaEvaluadora,
  DirectorApellido = :DirectorApellido, DirectorNombre = :DirectorNombre,
  InstitucionFinanciadora = :InstitucionFinanciadora, MontoFinanciado = :MontoFinanciado,
  idTiposInstitucionFinanciadora = :idTiposInstitucionFinanciadora
WHERE idActividades = :OLD_idActividades;

-- @ActividadesInvestigacion.delete
DELETE FROM Actividades WHERE idActividades = :idActividades;
DELETE FROM ActividadesInvestigacion WHERE idActividades = :idActividades;

-- @InvestigadoresParticipantesCarrera.select
SELECT I.idActividadesInvestigacion, I.idInvestigadores, I.Apellido, I.Nombre, I.Participacion
FROM Investigadores I
WHERE (I.idActividadesInvestigacion = :idActividadesInvestigacion) AND (I.Participacion IS NOT NULL)

-- @InvestigadoresParticipantesCarrera.insert
INSERT INTO Investigadores
  (Apellido, idActividadesInvestigacion, Nombre, Participacion)
  VALUES (:Apellido, :idActividadesInvestigacion, :Nombre, :Participacion);

-- @InvestigadoresParticipantesCarrera.update
UPDATE Investigadores SET idActividadesInvestigacion = :idActividadesInvestigacion, Apellido = :Apellido,
  Nombre = :Nombre, Participacion = :Participacion
WHERE idInvestigadores = :OLD_idInvestigadores;

-- @InvestigadoresParticipantesCarrera.delete
DELETE FROM Investigadores
WHERE idInvestigadores = :idInvestigadores;

-- @InvestigadoresNoParticipantesCarrera.select
SELECT I.idActividadesInvestigacion, I.idInvestigadores, I.Apellido, I.Nombre, I.Participacion,
  I.Categoria, I.InstitucionPrincipal, I.PaisInstitucion, I.idTiposTitulo, TT.TipoTitulo
FROM Investigadores I
  LEFT OUTER JOIN SIS_ORVALEN.TiposTitulo TT ON (I.idTiposTitulo=TT.idTiposTitulo)
WHERE (I.idActividadesInvestigacion = :idActividadesInvestigacion) AND (I.Participacion IS NULL)

-- @InvestigadoresNoParticipantesCarrera.insert
INSERT INTO Investigadores
  (idActividadesInvestigacion, Apellido, Categoria, idTiposTitulo, InstitucionPrincipal, Nombre,
   PaisInstitucion, Participacion)
  VALUES (:idActividadesInvestigacion, :Apellido, :Categoria, :idTiposTitulo, :InstitucionPrincipal,
   :Nombre, :PaisInstitucion, NULL);

-- @InvestigadoresNoParticipantesCarrera.update
UPDATE Investigadores SET Apellido = :Apellido, Categoria = :Categoria, idTiposTitulo = :idTiposTitulo,
  idActividadesInvestigacion = :idActividadesInvestigacion, InstitucionPrincipal = :InstitucionPrincipal,
  Nombre = :Nombre, PaisInstitucion = :PaisInstitucion
WHERE idInvestigadores = :OLD_idInvestigadores;

-- @InvestigadoresNoParticipantesCarrera.delete
DELETE FROM Investigadores
WHERE idInvestigadores = :idInvestigadores;

-- @VinculacionOtrosProyectos.select
SELECT VOP.idActividadesInvestigacion, VOP.idVinculacionOtrosProyectos, VOP.Proyecto, VOP.FechaInicio,
  VOP.Institucion, VOP.DirectorApellido, VOP.DirectorNombre
FROM VinculacionOtrosProyectos VOP
WHERE (VOP.idActividadesInvestigacion = :idActividadesInvestigacion)

-- @VinculacionOtrosProyectos.insert
INSERT INTO VinculacionOtrosProyectos
  (DirectorApellido, DirectorNombre, FechaInicio, idActividadesInvestigacion, Institucion, Proyecto)
  VALUES (:DirectorApellido, :DirectorNombre, :FechaInicio, :idActividadesInvestigacion, :Institucion,
   :Proyecto);

-- @VinculacionOtrosProyectos.update
UPDATE VinculacionOtrosProyectos SET DirectorApellido = :DirectorApellido,
  DirectorNombre = :DirectorNombre, FechaInicio = :FechaInicio,
  idActividadesInvestigacion = :idActividadesInvestigacion, Institucion = :Institucion,
  Proyecto = :Proyecto
WHERE idVinculacionOtrosProyectos = :OLD_idVinculacionOtrosProyectos;

-- @VinculacionOtrosProyectos.delete
DELETE FROM VinculacionOtrosProyectos
WHERE idVinculacionOtrosProyectos = :idVinculacionOtrosProyectos;

-- @ProductosProtegidosAI.select
SELECT PPF.idFicha, P.idProductos, PPF.idTiposFicha, PPF.IdPublicacionesProductosFichas, P.Protegido,
  P.FechaOtorgamiento, P.FechaSolicitud, P.Titular, P.Producto
FROM Productos P
  INNER JOIN PublicacionesProductosFichas PPF
    ON (P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas)
WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (P.Protegido = true)

-- @ProductosProtegidosAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Productos
  (Producto, Protegido, FechaOtorgamiento, FechaSolicitud, Titular, IdPublicacionesProductosFichas)
  VALUES (:Producto, True, :FechaOtorgamiento, :FechaSolicitud, :Titular, IDENTITY);

-- @ProductosProtegidosAI.update
UPDATE PublicacionesProductosFichas SET idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Productos SET Producto = :Producto, FechaOtorgamiento = :FechaOtorgamiento,
  FechaSolicitud = :FechaSolicitud, Titular = :Titular
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;

-- @ProductosProtegidosAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Productos
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;

-- @ProductosNoProtegidosAI.select
SELECT PPF.idFicha, P.idProductos, PPF.idTiposFicha, PPF.IdPublicacionesProductosFichas, P.Producto,
  P.Descripcion
FROM Productos P
  INNER JOIN PublicacionesProductosFichas PPF
    ON (P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas)
WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (P.Protegido = false)

-- @ProductosNoProtegidosAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Productos
  (Descripcion, Producto, Protegido, IdPublicacionesProductosFichas)
  VALUES (:Descripcion, :Producto, False, IDENTITY);

-- @ProductosNoProtegidosAI.update
UPDATE PublicacionesProductosFichas SET idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Productos SET Descripcion = :Descripcion, Producto = :Producto
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;

-- @ProductosNoProtegidosAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Productos
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;

-- @PublicacionesTrabajosAI.select
SELECT P.idPublicaciones, PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha,
  P.idTipoPublicacion, TP.TipoPublicacion, P.Autores, P.AnioPublicacion, P.Publicacion, P.Expuesto,
  P.LugarRealizacion, P.PalabrasClave
FROM Publicaciones P
  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)
  INNER JOIN PublicacionesProductosFichas PPF
    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)
WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (P.idTipoPublicacion = 5)

-- @PublicacionesTrabajosAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Publicaciones
  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, LugarRealizacion,
   IdPublicacionesProductosFichas)
  VALUES (5, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :LugarRealizacion,
   IDENTITY);

-- @PublicacionesTrabajosAI.update
UPDATE PublicacionesProductosFichas SET IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas,
  idTiposFicha = :idTiposFicha, idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Publicaciones SET idPublicaciones = :idPublicaciones, idTipoPublicacion = :idTipoPublicacion,
  PalabrasClave = :PalabrasClave, Publicacion = :Publicacion, AnioPublicacion = :AnioPublicacion,
  Autores = :Autores, Expuesto = :Expuesto, LugarRealizacion = :LugarRealizacion,
  IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas
WHERE idPublicaciones = :OLD_idPublicaciones;

-- @PublicacionesTrabajosAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Publicaciones
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;

-- @PublicacionesRevistasSinArbitrajeAI.select
SELECT PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha, P.idPublicaciones,
  P.idTipoPublicacion, TP.TipoPublicacion, P.Autores, P.AnioPublicacion, P.Publicacion, P.Expuesto,
  P.Volumen, P.Paginas, P.PalabrasClave
FROM Publicaciones P
  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (TP.idTiposPublicacion=P.idTipoPublicacion)
  INNER JOIN PublicacionesProductosFichas PPF
    ON (P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas)
WHERE (P.idTipoPublicacion = 2) AND (PPF.idTiposFicha = 2) AND (PPF.idFicha = :idActividadesInvestigacion)

-- @PublicacionesRevistasSinArbitrajeAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Publicaciones
  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, Volumen, Paginas,
   IdPublicacionesProductosFichas)
  VALUES (2, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :Volumen, :Paginas,
   IDENTITY);

-- @PublicacionesRevistasSinArbitrajeAI.update
UPDATE PublicacionesProductosFichas SET idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Publicaciones SET idTipoPublicacion = :idTipoPublicacion, PalabrasClave = :PalabrasClave,
  Publicacion = :Publicacion, AnioPublicacion = :AnioPublicacion, Autores = :Autores,
  Expuesto = :Expuesto, Volumen = :Volumen, Paginas = :Paginas
WHERE IdPublicaciones = :OLD_IdPublicaciones;

-- @PublicacionesRevistasSinArbitrajeAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Publicaciones
WHERE IdPublicaciones = :IdPublicaciones;

-- @PublicacionesRevistasConArbitrajeAI.select
SELECT PPF.IdPublicacionesProductosFichas, PPF.idFicha, PPF.idTiposFicha, P.Autores, P.AnioPublicacion,
  P.Expuesto, P.Volumen, P.Editores, P.Editorial, P.LugarImpresion, P.Paginas, P.LugarRealizacion,
  P.Publicacion, P.PalabrasClave, P.idPublicaciones, P.idTipoPublicacion
FROM Publicaciones P
  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)
  INNER JOIN PublicacionesProductosFichas PPF
    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)
WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 1)

-- @PublicacionesRevistasConArbitrajeAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Publicaciones
  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, Volumen, Paginas,
   IdPublicacionesProductosFichas)
  VALUES (1, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :Volumen, :Paginas,
   IDENTITY);

-- @PublicacionesRevistasConArbitrajeAI.update
UPDATE PublicacionesProductosFichas SET idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Publicaciones SET PalabrasClave = :PalabrasClave, Publicacion = :Publicacion,
  AnioPublicacion = :AnioPublicacion, Autores = :Autores, Expuesto = :Expuesto, Volumen = :Volumen,
  Paginas = :Paginas
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;

-- @PublicacionesRevistasConArbitrajeAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Publicaciones
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;

-- @PublicacionesLibrosAI.select
SELECT PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha, P.idPublicaciones, P.Autores,
  P.AnioPublicacion, P.Publicacion, P.Editorial, P.LugarImpresion, P.Paginas, P.PalabrasClave
FROM Publicaciones P
  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)
  LEFT OUTER JOIN PublicacionesProductosFichas PPF
    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)
WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 3)

-- @PublicacionesLibrosAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Publicaciones
  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Editorial, LugarImpresion,
   Paginas, IdPublicacionesProductosFichas)
  VALUES (3, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Editorial, :LugarImpresion,
   :Paginas, IDENTITY);

-- @PublicacionesLibrosAI.update
UPDATE PublicacionesProductosFichas SET idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Publicaciones SET Autores = :Autores, AnioPublicacion = :AnioPublicacion,
  Publicacion = :Publicacion, Editorial = :Editorial, LugarImpresion = :LugarImpresion,
  Paginas = :Paginas, PalabrasClave = :PalabrasClave
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;

-- @PublicacionesLibrosAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Publicaciones
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;

-- @PublicacionesLibrosCapAI.select
SELECT PPF.idFicha, PPF.idTiposFicha, P.idPublicaciones, P.idTipoPublicacion, TP.TipoPublicacion,
  P.Autores, P.AnioPublicacion, P.Publicacion, P.Expuesto, P.Editores, P.Editorial, P.LugarImpresion,
  P.Paginas, P.PalabrasClave, PPF.IdPublicacionesProductosFichas
FROM Publicaciones P
  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)
  INNER JOIN PublicacionesProductosFichas PPF
    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)
WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 4)

-- @PublicacionesLibrosCapAI.insert
INSERT INTO PublicacionesProductosFichas
  (idTiposFicha, idFicha) VALUES (2, :idFicha);
INSERT INTO Publicaciones
  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, Editores, Editorial,
   LugarImpresion, Paginas, IdPublicacionesProductosFichas)
  VALUES (4, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :Editores, :Editorial,
   :LugarImpresion, :Paginas, IDENTITY);

-- @PublicacionesLibrosCapAI.update
UPDATE PublicacionesProductosFichas SET idFicha = :idFicha
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;
UPDATE Publicaciones SET PalabrasClave = :PalabrasClave, Publicacion = :Publicacion,
  AnioPublicacion = :AnioPublicacion, Autores = :Autores, Expuesto = :Expuesto, Editores = :Editores,
  Editorial = :Editorial, LugarImpresion = :LugarImpresion, Paginas = :Paginas
WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;

-- @PublicacionesLibrosCapAI.delete
DELETE FROM PublicacionesProductosFichas
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;
DELETE FROM Publicaciones
WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;

-- @TiposInstitucionFinanciadora.select
SELECT TIF.idTiposInstitucionFinanciadora, TIF.TipoInstitucionFinanciadora
FROM SIS_MODELO.TiposInstitucionFinanciadora TIF
ORDER BY TIF.idTiposInstitucionFinanciadora

-- @TiposPublicacion.select
SELECT TP.idTiposPublicacion, TP.TipoPublicacion
FROM SIS_MODELO.TiposPublicacion TP
ORDER BY TP.idTiposPublicacion

-- @TiposTitulo.select
SELECT TT.idTiposTitulo, TT.TipoTitulo
FROM SIS_ORVALEN.TiposTitulo TT
ORDER BY TT.idTiposTitulo
