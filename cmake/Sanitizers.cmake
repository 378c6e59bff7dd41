# ALBRIVO_SANITIZE="address;undefined" instruments every target, tests included.
set(ALBRIVO_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined")
if(ALBRIVO_SANITIZE)
    list(JOIN ALBRIVO_SANITIZE "," _sanitizers)
    add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_sanitizers})
endif()
