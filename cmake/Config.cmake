include(${PROJECT_SOURCE_DIR}/config/development.cmake)
configure_file(${PROJECT_SOURCE_DIR}/config/BuildConfig.h.in
  ${PROJECT_BINARY_DIR}/generated/game/BuildConfig.h @ONLY)
