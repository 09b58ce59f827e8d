# Warnings are errors everywhere in our own code.
add_library(qm_warnings INTERFACE)
target_compile_options(qm_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wno-unused-parameter
  -Wno-missing-field-initializers
  -Wno-nullability-extension
  -Wno-gnu-zero-variadic-macro-arguments)
