if(QUILLON_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Clang links the sanitizers' C++ runtime (UBSan's type checks, which
  # libquillon's code calls) only into programs it links as C++; a C program
  # using libquillon needs it too, and the C++ library it rests on.
  add_link_options("$<$<LINK_LANG_AND_ID:C,Clang>:-fsanitize-link-c++-runtime;-lstdc++>")
endif()
