# Installs the build into PREFIX, then runs the installed game from another folder: it must find
# its assets beside itself, reach the main menu, and answer --version, -v and a bad option.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/pawruins share/applications/pawruins.desktop share/pawruins/assets/scenes/build.json
          share/pawruins/generated/fonts/DejaVuSans.ttf share/pawruins/generated/manifest.json
          share/icons/hicolor/16x16/apps/pawruins.png share/icons/hicolor/48x48/apps/pawruins.png
          share/icons/hicolor/256x256/apps/pawruins.png share/doc/pawruins/DejaVu-fonts-copyright)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(NOT EXISTS ${PREFIX}/share/pawruins/assets/levels/levels.json)
  message(FATAL_ERROR "the level list was not installed with the assets")
endif()

set(game ${CMAKE_COMMAND} -E env --unset=PAWRUINS_ASSETS --unset=PAWRUINS_GENERATED ${EMULATOR} ${PREFIX}/bin/pawruins)
file(MAKE_DIRECTORY ${PREFIX}/elsewhere)
execute_process(COMMAND ${game} --headless --trace --run-for 4 --data-dir ${PREFIX}/data
  WORKING_DIRECTORY ${PREFIX}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "scene 02_MainMenu")
  message(FATAL_ERROR "the installed game did not reach the main menu (exit ${rc}):\n${out}\n${err}")
endif()

execute_process(COMMAND ${game} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^pawruins [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version printed \"${out}\" (exit ${rc})")
endif()

execute_process(COMMAND ${game} --no-such-option RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "an unknown option exited ${rc}, expected 2")
endif()

foreach(flag "" -v)
  execute_process(COMMAND ${game} ${flag} --headless --run-for 1 --data-dir ${PREFIX}/data
    WORKING_DIRECTORY ${PREFIX}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "[debug]" at)
  if(flag STREQUAL "-v" AND at EQUAL -1)
    message(FATAL_ERROR "-v showed no debug lines:\n${out}${err}")
  elseif(flag STREQUAL "" AND NOT at EQUAL -1)
    message(FATAL_ERROR "debug lines without -v:\n${out}${err}")
  endif()
endforeach()
