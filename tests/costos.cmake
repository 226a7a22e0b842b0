# Read by ctest after each test folder's discovered tests: the longest tests
# (seconds under the sanitizers) start first, so a fresh clone, which has no
# timing history of its own yet, does not end on one of them running alone.
# ctest passes over the names a folder does not have.
set_tests_properties(TfrmPrincipalCaidasTest.MatarLaSesionEnCualquierPuntoNoPierdeLoPublicado PROPERTIES COST 42)
set_tests_properties(FichasDanadasTest.CadaFichaDanadaEsRechazadaOLeidaEnteraPorCadaOrden PROPERTIES COST 24)
set_tests_properties(CaidasFichaTest.ImportarEnLaFichaDelSistema PROPERTIES COST 18)
set_tests_properties(CaidasFichaTest.GenerarSobreUnaFichaExistente CaidasFichaTest.OptimizarUnaFicha PROPERTIES COST 13)
set_tests_properties(TfrmPrincipalSesionTest.LoQueSeEstaEscribiendoNoSePierdeAlSalirNiAlAbrir PROPERTIES COST 6)
set_tests_properties(ReporteFichaDisposicionTest.HostileValuesNeverPrintOverEachOtherAtAnyFontSize PROPERTIES COST 5)
