# Runs `orbalune_bench --quick` and checks that it ends well and prints every row.
execute_process(COMMAND ${BENCH} --quick RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orbalune_bench --quick failed (${rc}):\n${out}\n${err}")
endif()
foreach(label
    "worst-case frame: step \\(berechnungen\\) +median [0-9]+ us, p99 [0-9]+ us"
    "worst-case frame: drawing \\+ flip +median [0-9]+ us"
    "worst-case frame: total +median [0-9]+ us"
    "worst-case frame: floor picture identical +yes"
    "floor: same blits, texts, flip, no logic +median [0-9]+ us"
    "worst-case total / floor \\(medians\\) +[0-9.]+"
    "late-game frame \\(level 26, dragon\\): total +median [0-9]+ us"
    "start-up to first menu frame +median [0-9.]+ ms"
    "peak resident memory \\(menu, game, shop, end\\) +[0-9.]+ MB"
    "frame period, 50 ms cap +mean [0-9.]+ ms, p99 [0-9.]+ ms")
  if(NOT out MATCHES "${label}")
    message(FATAL_ERROR "row missing: ${label}\n${out}")
  endif()
endforeach()
message(STATUS "${out}")
