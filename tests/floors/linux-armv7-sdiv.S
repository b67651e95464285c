// An integer divide, which came to the ARMv7-A with its virtualisation extensions, and which a
// Cortex-A8 or A9 lacks.
	.arch	armv7ve
	.text
	.globl	main
	.type	main, %function
main:
	mov	r1, #1
	sdiv	r1, r1, r1
	mov	r0, #0
	bx	lr
	.section .note.GNU-stack, "", %progbits
