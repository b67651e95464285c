// An atomic add of ARMv8.1's Large System Extensions, which an ARMv8.0 such as the Raspberry Pi 3's
// Cortex-A53 lacks.
	.arch	armv8.1-a
	.text
	.globl	main
	.type	main, %function
main:
	sub	sp, sp, #16
	str	wzr, [sp]
	mov	w1, #1
	ldadd	w1, w2, [sp]
	add	sp, sp, #16
	mov	w0, #0
	ret
	.section .note.GNU-stack, "", %progbits
