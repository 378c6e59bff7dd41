# The man page is `albrivo --help` and `albrivo --version` put through help2man at build time,
# so it cannot drift from the program. Without help2man the build goes on without a man page;
# with it, a failure to make the page fails the build.
find_program(ALBRIVO_HELP2MAN help2man)
if(ALBRIVO_HELP2MAN)
    set(_man "${CMAKE_CURRENT_BINARY_DIR}/albrivo.1")
    add_custom_command(
        OUTPUT "${_man}.gz"
        COMMAND "${ALBRIVO_HELP2MAN}" --no-info --section 1
                --name "turn a list of pictures into a static HTML photo gallery"
                --output "${_man}" "$<TARGET_FILE:albrivo>"
        COMMAND gzip -9nf "${_man}"
        DEPENDS albrivo
        COMMENT "Writing the man page albrivo.1 with help2man"
        VERBATIM)
    add_custom_target(albrivo_man_page ALL DEPENDS "${_man}.gz")
    install(FILES "${_man}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "help2man not found: the build makes no man page (scripts/deps.sh installs it)")
endif()
