// ARMv6's byte reverse, which an ARMv5TE lacks.
	.arch	armv6
	.text
	.globl	main
	.type	main, %function
main:
	rev	r1, r1
	mov	r0, #0
	bx	lr
	.section .note.GNU-stack, "", %progbits
